// What the class server does with the members of a class session once they are connected: up to
// four connections, each with a real client-side RTMP session over an in-memory pipe, join the
// seed's class and send commands, class calls, shared-object messages and stream messages, close,
// stop reading and come back, as the input's steps say. Nothing may crash or leak, what the server
// writes must stay a readable RTMP stream whose commands decode, a member is told that he logged
// in again (-19) only once a later connection of his user has connected, and told that the class
// has finished (-20) only once someone has asked to finish it.
#include "FuzzSteps.h"

#include "server/common/ServerOptions.h"
#include "server/rtmp/ClassServer.h"
#include "server/rtmp/PeerChannel.h"
#include "server/storage/Seed.h"

#include "protocol/amf/Amf0.h"
#include "protocol/rtmp/RtmpCommand.h"
#include "protocol/rtmp/RtmpSession.h"
#include "protocol/rtmp/SharedObjectMessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

using namespace ozo::server;
using ozo::rtmp::RtmpCommand;
using ozo::rtmp::RtmpMessage;
using ozo::rtmp::RtmpSession;

namespace {

/// A byte pipe held in memory: what the server writes waits until the harness's client takes it;
/// the server's close and shed end the pipe later (when the harness pumps the event loop), the
/// peer's close ends it at once, as a socket that has already gone does.
class MemoryChannel : public PeerChannel
{
public:
    explicit MemoryChannel(int port) : m_port(port) {}

    void write(const QByteArray &bytes) override
    {
        if (m_ended || m_shedding)
            return;
        if (m_out.size() + bytes.size() > kMaxQueuedBytes) {
            shed();
            return;
        }
        m_out += bytes;
        account(m_out.size());
    }
    void close() override
    {
        if (m_ended || m_closing)
            return;
        m_closing = true;
        QMetaObject::invokeMethod(
            this, [this] { end(); }, Qt::QueuedConnection);
    }
    qint64 pendingBytes() const override { return m_out.size(); }
    void shed() override
    {
        if (m_ended || m_shedding)
            return;
        m_shedding = true;
        m_out.clear();
        account(0);
        QMetaObject::invokeMethod(
            this, [this] { end(); }, Qt::QueuedConnection);
    }
    QString scheme() const override { return QStringLiteral("rtmp"); }
    QString peerText() const override { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QString peerAddress() const override { return QStringLiteral("127.0.0.1"); }

    QByteArray take()
    {
        account(0);
        return std::exchange(m_out, QByteArray());
    }
    bool ended() const { return m_ended; }
    void end()
    {
        if (m_ended)
            return;
        m_ended = true;
        m_out.clear();
        account(0);
        Q_EMIT closed();
    }

private:
    int m_port;
    QByteArray m_out;
    bool m_closing = false;
    bool m_shedding = false;
    bool m_ended = false;
};

const QString kRunning = QStringLiteral("PHY101_1_1402-07-08-10-00");
const QString kFinished = QStringLiteral("PHY101_1_1402-07-01-10-00");
const std::array<QString, 5> kUsers{QStringLiteral("teacher"), QStringLiteral("student1"), QStringLiteral("student2"),
                                    QStringLiteral("admin"), QStringLiteral("student3")};
const std::array<QString, 15> kAreas{QStringLiteral("global"),
                                     QStringLiteral("attendance"),
                                     QStringLiteral("media"),
                                     QStringLiteral("chat"),
                                     QStringLiteral("note"),
                                     QStringLiteral("presenter"),
                                     QStringLiteral("pointer"),
                                     QStringLiteral("deskshare"),
                                     QStringLiteral("whiteboard_1"),
                                     QStringLiteral("whiteboard_page_1_1"),
                                     QStringLiteral("whiteboard_page_1_2"),
                                     QStringLiteral("convertprogress_5310_simple"),
                                     QStringLiteral("whiteboard"),
                                     QStringLiteral("unknown"),
                                     QStringLiteral("chat_x")};
const std::array<QString, 20> kCommands{QStringLiteral("createStream"), QStringLiteral("publish"),
                                        QStringLiteral("play"),         QStringLiteral("closeStream"),
                                        QStringLiteral("deleteStream"), QStringLiteral("releaseStream"),
                                        QStringLiteral("FCPublish"),    QStringLiteral("getStreamLength"),
                                        QStringLiteral("pause"),        QStringLiteral("registerSharedObject"),
                                        QStringLiteral("finishClass"),  QStringLiteral("sendMessage"),
                                        QStringLiteral("allowStream"),  QStringLiteral("_result"),
                                        QStringLiteral("_error"),       QStringLiteral("connect"),
                                        QStringLiteral("_checkbw"),     QStringLiteral("seek"),
                                        QStringLiteral("FCUnpublish"),  QStringLiteral("nothing")};

using Steps = FuzzSteps;

struct Member
{
    QPointer<MemoryChannel> channel;
    std::unique_ptr<RtmpSession> client;
    QString username;
    QString session;
    bool reading = true;
    /// Whether the client answers the bandwidth check (whose second round carries 32 KiB).
    bool answersChecks = false;
    quint64 connectOrder = 0; ///< when its connect reached the server, among all connects
};

struct Run
{
    std::array<Member, 4> members;
    quint64 connects = 0;
    QHash<QString, quint64> lastConnectOf; ///< each user's latest connect to reach the server
    bool finishAsked = false;
    int ports = 40000;
};

const Seed &seed()
{
    static const Seed s = [] {
        QString error;
        std::optional<Seed> loaded = Seed::load(ServerOptions::defaultSeedFile(), &error);
        if (!loaded)
            std::abort();
        return *loaded;
    }();
    return s;
}

/// The server's data folder: in memory where the system has a memory file system, since every run
/// that joins a member writes a recording into it and the next run removes it.
const QString &dataDir()
{
    static QTemporaryDir dir = [] {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        return shm.isDir() && shm.isWritable() ? QTemporaryDir(QStringLiteral("/dev/shm/fuzz_class_calls-XXXXXX"))
                                               : QTemporaryDir();
    }();
    static const QString path = dir.path();
    return path;
}

void pumpEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// What the member's client makes of the server's bytes: it must read them as RTMP, and its
/// commands must decode. A bandwidth check is answered as a client does, when the member does.
void readAnswers(Run &run, Member &m)
{
    if (!m.channel || !m.reading)
        return;
    for (int round = 0; round < 8 && m.channel && !m.channel->ended(); ++round) {
        const QByteArray in = m.channel->take();
        if (!in.isEmpty())
            m.client->receive(in);
        if (m.client->hasError())
            std::abort();
        RtmpMessage message;
        while (m.client->readMessage(&message)) {
            if (message.typeId != RtmpMessage::CommandAmf0)
                continue;
            const std::optional<RtmpCommand> command = RtmpCommand::decode(message.payload);
            if (!command)
                std::abort();
            if (command->name == QLatin1String("disconnectionNotice")) {
                const int code = command->arguments.value(0).toInt();
                if (code == -19 && run.lastConnectOf.value(m.username) <= m.connectOrder) {
                    std::abort();
                } else if (code == -20 && !run.finishAsked) {
                    std::abort();
                }
            } else if (command->name == QLatin1String("onBWCheck") && m.answersChecks) {
                m.client->send(
                    RtmpMessage{RtmpMessage::CommandAmf0, 0, 0,
                                RtmpCommand{RtmpCommand::kResult, command->transactionId, QVariant(), {}}.encode(), 3});
            }
        }
        const QByteArray out = m.client->takeOutgoing();
        if (out.isEmpty())
            break;
        if (m.channel && !m.channel->ended())
            Q_EMIT m.channel->received(out);
    }
}

void send(Run &run, Member &m, const RtmpMessage &message)
{
    if (!m.channel || m.channel->ended())
        return;
    m.client->send(message);
    const QByteArray out = m.client->takeOutgoing();
    if (!out.isEmpty())
        Q_EMIT m.channel->received(out);
    readAnswers(run, m);
}

QString streamName(const Member &m, quint8 which)
{
    return QStringList{which & 1 ? QStringLiteral("video") : QStringLiteral("audio"), m.session, m.username,
                       QString::number(which >> 1)}
        .join(QLatin1Char('#'));
}

QVariant chatRecord(Steps &steps)
{
    QVariantMap record{{QStringLiteral("message"), QString::fromUtf8(steps.bytes())}};
    if (steps.byte() & 1)
        record.insert(QStringLiteral("toUser"), kUsers[steps.byte() % kUsers.size()]);
    return record;
}

/// Arguments that name what the server knows, ahead of the input's own values.
QVariantList leadingArguments(Steps &steps, const Run &run, const Member &m)
{
    const quint8 form = steps.byte();
    const QString object = m.session + QLatin1Char('_') + kAreas[steps.byte() % kAreas.size()];
    switch (form % 8) {
    case 1:
        return {m.session};
    case 2:
        return {streamName(m, steps.byte())};
    case 3:
        return {m.session, object, bool(form & 0x80)};
    case 4:
        return {chatRecord(steps), m.session};
    case 5:
        return {double(steps.byte() % 5)};
    case 6: {
        const Member &other = run.members[steps.byte() % run.members.size()];
        return {streamName(other, steps.byte())};
    }
    case 7:
        return {object};
    default:
        return {};
    }
}

void connectMember(Run &run, ClassServer &server, Steps &steps, int slot, quint8 op)
{
    Member &m = run.members[slot];
    if (m.channel && !m.channel->ended())
        return;
    m = Member{};
    m.username = kUsers[steps.byte() % kUsers.size()];
    const quint8 how = steps.byte();
    m.session = how & 1 ? kFinished : kRunning;
    m.answersChecks = how & 8;
    m.channel = new MemoryChannel(++run.ports);
    m.client = std::make_unique<RtmpSession>(ozo::rtmp::Handshake::Role::Client);
    server.acceptChannel(m.channel);
    m.client->start();
    // The server takes the connect as soon as the handshake is done, within this call.
    m.connectOrder = ++run.connects;
    run.lastConnectOf.insert(m.username, m.connectOrder);
    const QVariantMap commandObject{{QStringLiteral("app"), QStringLiteral("quilo")},
                                    {QStringLiteral("objectEncoding"), 0.0}};
    const QVariant token = how & 2 ? QVariant(QStringLiteral("token-") + kUsers[steps.byte() % kUsers.size()])
                                   : QVariant(QStringLiteral("token-") + m.username);
    const QVariantList arguments{
        ClassServer::kClientKind, QVariantMap{{QStringLiteral("username"), m.username}}, QVariant(), token, m.session,
        bool(op & 0x80)};
    // The connect goes out with the handshake, as a client that does not wait sends it.
    m.client->send(RtmpMessage{RtmpMessage::CommandAmf0, 0, 0,
                               RtmpCommand{QStringLiteral("connect"), 1, commandObject, arguments}.encode(), 3});
    Q_EMIT m.channel->received(m.client->takeOutgoing());
    if (how & 4) {
        // A peer that finishes the handshake, writes its connect and goes at once, before it has
        // read a byte of the answer.
        if (m.channel)
            m.client->receive(m.channel->take());
        if (m.channel && !m.client->hasError())
            Q_EMIT m.channel->received(m.client->takeOutgoing());
        if (m.channel)
            m.channel->end();
        return;
    }
    readAnswers(run, m);
}

void step(Run &run, ClassServer &server, Steps &steps)
{
    const quint8 op = steps.byte();
    const int slot = steps.byte() % int(run.members.size());
    Member &m = run.members[slot];
    switch (op & 7) {
    case 0:
        connectMember(run, server, steps, slot, op);
        return;
    case 1: {
        if (!m.client)
            return;
        const QString &name = kCommands[steps.byte() % kCommands.size()];
        const double transaction = steps.byte();
        const quint32 streamId = steps.byte() % 4;
        QVariantList arguments = leadingArguments(steps, run, m);
        QVariantList more;
        ozo::amf::Amf0Reader reader(steps.bytes());
        more = reader.readAll();
        arguments += more;
        if (name == QLatin1String("finishClass"))
            run.finishAsked = true;
        send(run, m,
             RtmpMessage{RtmpMessage::CommandAmf0, streamId, 0,
                         RtmpCommand{name, transaction, QVariant(), arguments}.encode(), streamId ? 5u : 3u});
        return;
    }
    case 2: {
        if (!m.client)
            return;
        const quint8 area = steps.byte();
        std::optional<ozo::rtmp::SharedObjectMessage> message = ozo::rtmp::SharedObjectMessage::decode(steps.bytes());
        if (!message)
            return;
        if (!(area & 0x80))
            message->name = m.session + QLatin1Char('_') + kAreas[area % kAreas.size()];
        send(run, m, RtmpMessage{RtmpMessage::SharedObjectAmf0, 0, 0, message->encode(), 3});
        return;
    }
    case 3: {
        if (!m.client)
            return;
        const quint8 type = steps.byte();
        const quint32 streamId = steps.byte() % 4;
        const quint32 timestamp = steps.byte() * 40u;
        send(run, m, RtmpMessage{type, streamId, timestamp, steps.bytes(), streamId ? 5u : 3u});
        return;
    }
    case 4:
        if (m.channel)
            m.channel->end();
        return;
    case 5:
        pumpEvents();
        return;
    case 6:
        m.reading = !m.reading;
        if (m.client)
            readAnswers(run, m);
        return;
    case 7: {
        if (!m.client)
            return;
        const quint32 streamId = steps.byte() % 4;
        QVariantList values{QStringLiteral("@setDataFrame"), QStringLiteral("onMetaData")};
        ozo::amf::Amf0Reader reader(steps.bytes());
        values += reader.readAll();
        send(run, m, RtmpMessage{RtmpMessage::DataAmf0, streamId, 0, ozo::rtmp::encodeDataMessage(values), 5});
        return;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_class_calls";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    Q_UNUSED(app);
    // Nothing is printed in any case: with every category off the server does not format its log.
    static const bool quiet = (QLoggingCategory::setFilterRules(QStringLiteral("*=false")), true);
    Q_UNUSED(quiet);

    ServerOptions options;
    options.dataDir = dataDir();
    {
        auto server = std::make_unique<ClassServer>(options, seed());
        server->setLoginCheck([](const QByteArray &token) {
            return token.startsWith("token-") ? QString::fromLatin1(token.mid(6)) : QString();
        });
        Run run;
        Steps steps(data, size);
        for (int count = 0; !steps.atEnd() && count < 48; ++count) {
            step(run, *server, steps);
            for (Member &m : run.members)
                readAnswers(run, m);
        }
        pumpEvents();
        for (Member &m : run.members)
            readAnswers(run, m);
    }
    pumpEvents();
    // The run's recordings go: the next run starts without them.
    std::error_code ignored;
    std::filesystem::remove_all(QDir(dataDir()).filePath(QStringLiteral("recordings")).toStdString(), ignored);
    return 0;
}
