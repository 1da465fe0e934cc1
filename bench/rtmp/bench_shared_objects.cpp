// Shared-object traffic on one connection with many objects open: time per received change message
// for one object, by how many other objects are open (it should not grow with them), and time per
// write of one slot. The server end is the tests' fake peer over an in-memory pipe.
#include "support/FakeRtmpPeer.h"

#include "protocol/rtmp/RemoteSharedObject.h"
#include "protocol/rtmp/RtmpClient.h"
#include "protocol/rtmp/RtmpTransport.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaObject>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace ozo::rtmp;

namespace {

/// A byte pipe to a FakeRtmpPeer; what the peer sends arrives on the next turn of the loop.
class PipeTransport : public RtmpTransport
{
public:
    explicit PipeTransport(FakeRtmpPeer *peer) : m_peer(peer)
    {
        peer->setWriter([this](const QByteArray &bytes) {
            QMetaObject::invokeMethod(
                this, [this, bytes] { Q_EMIT received(bytes); }, Qt::QueuedConnection);
        });
    }
    void open(const RtmpUrl &) override
    {
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT connected(); }, Qt::QueuedConnection);
    }
    void write(const QByteArray &bytes) override { m_peer->feed(bytes); }
    void close() override { Q_EMIT finished(); }

private:
    FakeRtmpPeer *m_peer;
};

struct Connection
{
    FakeRtmpPeer peer;
    RtmpClient client;
    std::vector<std::unique_ptr<RemoteSharedObject>> objects;

    explicit Connection(int others)
    {
        peer.setAcceptConnect(true);
        client.setTransportFactory([this](const RtmpUrl &) { return new PipeTransport(&peer); });
        client.connectToServer(QStringLiteral("rtmp://127.0.0.1/Tamvo"));
        while (client.state() != RtmpClient::State::Connected)
            QCoreApplication::processEvents();
        for (int i = 0; i < others; ++i)
            open(QStringLiteral("s_other_%1").arg(i));
        open(QStringLiteral("s_chat"));
    }
    RemoteSharedObject &open(const QString &name)
    {
        objects.push_back(std::make_unique<RemoteSharedObject>(&client, name, true));
        objects.back()->connectObject();
        return *objects.back();
    }
};

void BM_ReceivedChangeAmongOpenObjects(benchmark::State &state)
{
    Connection c(int(state.range(0)));
    RemoteSharedObject &chat = *c.objects.back();
    SharedObjectMessage m;
    m.name = chat.name();
    m.persistent = true;
    m.events = {SharedObjectEvent::change(SharedObjectEvent::Change, QStringLiteral("m#1"), QStringLiteral("hello"))};
    quint32 version = 1;
    for (auto _ : state) {
        m.version = version++;
        c.peer.sendSharedObject(m);
        while (chat.version() != m.version)
            QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReceivedChangeAmongOpenObjects)->Arg(0)->Arg(16)->Arg(256);

void BM_SlotWrite(benchmark::State &state)
{
    Connection c(0);
    RemoteSharedObject &chat = *c.objects.back();
    const QVariant value =
        QVariantMap{{QStringLiteral("text"), QStringLiteral("hello")}, {QStringLiteral("from"), 7.0}};
    int i = 0;
    for (auto _ : state) {
        chat.setValue(QStringLiteral("m#") + QString::number(i++ % 64), value);
        if (i % 64 == 0) {
            c.peer.m_messages.clear();
            c.peer.m_sharedObjectMessages.clear();
            c.peer.m_sharedObjectPayloads.clear();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SlotWrite);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Every connection says it connected; that is not what is measured.
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
