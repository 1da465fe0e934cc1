// Client and server handshakes against each other in memory, and against bytes they must refuse.
#include "protocol/amf/BigEndian.h"
#include "protocol/rtmp/Handshake.h"

#include <QTest>

using namespace ozo::rtmp;

namespace {

// Reads four bytes, most significant first, starting at offset at. Nothing here checks the length,
// so at + 4 must lie within b; the callers pass whole handshake blocks.
quint32 u32At(const QByteArray &b, int at)
{
    return ozo::wire::readU32(reinterpret_cast<const uchar *>(b.constData()) + at);
}

// Runs both ends until neither has anything to send, delivering at most sliceBytes at a time.
struct Pair
{
    Handshake client{Handshake::Role::Client};
    Handshake server{Handshake::Role::Server};
    QByteArray toServer, toClient;     // everything each end sent
    QByteArray clientLeft, serverLeft; // bytes each end did not consume

    // Each round hands over at most one slice in each direction. sliceBytes must be positive: a
    // zero slice would remove nothing from the pending bytes and the loop would never end.
    void run(qsizetype sliceBytes)
    {
        QByteArray pendingToServer = client.start();
        toServer += pendingToServer;
        QByteArray pendingToClient = server.start();
        while (!pendingToServer.isEmpty() || !pendingToClient.isEmpty()) {
            if (!pendingToServer.isEmpty()) {
                const QByteArray slice = pendingToServer.left(sliceBytes);
                pendingToServer.remove(0, slice.size());
                QByteArray out;
                const qsizetype used = server.feed(slice.constData(), slice.size(), &out);
                // Bytes that feed() did not take are set aside and not offered again, so an end
                // that needs a whole block has to collect the partial slices itself.
                serverLeft += slice.mid(used);
                toClient += out;
                // An answer is added to the full record and also to the queue still to be
                // delivered, so its first slice can reach the client in this same round.
                pendingToClient += out;
            }
            if (!pendingToClient.isEmpty()) {
                const QByteArray slice = pendingToClient.left(sliceBytes);
                pendingToClient.remove(0, slice.size());
                QByteArray out;
                const qsizetype used = client.feed(slice.constData(), slice.size(), &out);
                clientLeft += slice.mid(used);
                toServer += out;
                pendingToServer += out;
            }
        }
    }
};

} // namespace

class tst_RtmpHandshake : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the slot named after a test plus _data first and then runs the test once for
    // each row, so the two names must change together.
    void bothEnds_data();
    void bothEnds();
    void stopsWhereChunksBegin();
    void echoMismatchIsReported();
    void badVersion_data();
    void badVersion();
    void serverAnswersOtherRtmpVersionsWith3();
};

void tst_RtmpHandshake::bothEnds_data()
{
    // A first slice of 1000 bytes holds C0 and 999 bytes of C1, and the next brings the remaining
    // 537, so block borders fall inside slices. The size 1 << 20 exceeds everything either end
    // sends.
    QTest::addColumn<qsizetype>("slice");
    QTest::newRow("whole blocks") << qsizetype(1 << 20);
    QTest::newRow("one byte at a time") << qsizetype(1);
    QTest::newRow("odd slices") << qsizetype(1000);
}

void tst_RtmpHandshake::bothEnds()
{
    QFETCH(qsizetype, slice);
    Pair p;
    quint32 clientClock = 1000;
    quint32 serverClock = 5000;
    // Each reading of a clock returns a new value, which lets the checks below tell the first
    // reading from the second. The clocks go in before run() because start() already stamps C1.
    p.client.setClock([&] { return clientClock++; });
    p.server.setClock([&] { return serverClock++; });
    p.run(slice);

    QVERIFY(p.client.isDone());
    QVERIFY(p.server.isDone());
    QVERIFY(p.clientLeft.isEmpty());
    QVERIFY(p.serverLeft.isEmpty());
    QVERIFY(p.client.peerEchoMatched());
    QVERIFY(p.server.peerEchoMatched());
    QCOMPARE(p.client.peerVersion(), 3);
    QCOMPARE(p.server.peerVersion(), 3);

    // C0 C1 C2 and S0 S1 S2, nothing more.
    const int block = Handshake::kBlockBytes;
    QCOMPARE(p.toServer.size(), 1 + 2 * block);
    QCOMPARE(p.toClient.size(), 1 + 2 * block);
    QCOMPARE(p.toServer.at(0), char(3));
    QCOMPARE(p.toClient.at(0), char(3));
    // Offset 0 is the version byte, so the first block covers bytes 1 to block and the second
    // takes all that remains.
    const QByteArray c1 = p.toServer.mid(1, block), c2 = p.toServer.mid(1 + block);
    const QByteArray s1 = p.toClient.mid(1, block), s2 = p.toClient.mid(1 + block);

    // C1 / S1: time, four zero bytes, random bytes.
    QCOMPARE(u32At(c1, 0), 1000u);
    QCOMPARE(u32At(c1, 4), 0u);
    QCOMPARE(u32At(s1, 0), 5000u);
    QCOMPARE(u32At(s1, 4), 0u);
    // The random parts have to differ, or an end that wrongly echoed its own block would still
    // pass the echo checks below.
    QVERIFY(c1.mid(8) != s1.mid(8));
    QCOMPARE(p.client.peerEpochMs(), 5000u);
    QCOMPARE(p.server.peerEpochMs(), 1000u);

    // C2 echoes S1's time and random bytes, with the time C1... read; S2 likewise for C1.
    QCOMPARE(u32At(c2, 0), u32At(s1, 0));
    // The client read its clock once for C1 (1000) and once more for C2 (1001). An additional
    // reading between them, such as one per slice, would give a higher number.
    QCOMPARE(u32At(c2, 4), 1001u);
    QCOMPARE(c2.mid(8), s1.mid(8));
    QCOMPARE(u32At(s2, 0), u32At(c1, 0));
    QCOMPARE(u32At(s2, 4), 5001u);
    QCOMPARE(s2.mid(8), c1.mid(8));
}

void tst_RtmpHandshake::stopsWhereChunksBegin()
{
    // The server's first chunk may ride in the same read as S2; the client must leave it.
    Handshake server(Handshake::Role::Server);
    Handshake client(Handshake::Role::Client);
    const QByteArray c0c1 = client.start();
    QByteArray s012;
    // Given C0 and C1 in one call, the server answers with all of S0, S1 and S2, then waits for
    // C2.
    QCOMPARE(server.feed(c0c1.constData(), c0c1.size(), &s012), c0c1.size());
    QCOMPARE(s012.size(), 1 + 2 * Handshake::kBlockBytes);
    QCOMPARE(server.state(), Handshake::State::WaitingEcho);

    // The explicit length keeps the zero bytes, which would otherwise end the string after its
    // first byte.
    const QByteArray extra("\x02\x00\x00\x00", 4);
    const QByteArray fromServer = s012 + extra;
    QByteArray c2;
    // The return value is how the caller learns where chunk data begins: the four extra bytes are
    // offered but not counted.
    QCOMPARE(client.feed(fromServer.constData(), fromServer.size(), &c2), s012.size());
    QVERIFY(client.isDone());
    QCOMPARE(c2.size(), Handshake::kBlockBytes);
    QByteArray none;
    QCOMPARE(client.feed(extra.constData(), extra.size(), &none), 0);
    QVERIFY(none.isEmpty());

    const QByteArray fromClient = c2 + extra;
    QCOMPARE(server.feed(fromClient.constData(), fromClient.size(), &none), c2.size());
    QVERIFY(server.isDone());
    QVERIFY(none.isEmpty());
}

void tst_RtmpHandshake::echoMismatchIsReported()
{
    Handshake client(Handshake::Role::Client);
    client.start();
    // S2 made only of 0x11 bytes cannot equal C1, which has four zero bytes after its time. The
    // mismatch is only reported: the client still finishes and still sends C2.
    QByteArray fromServer(1 + 2 * Handshake::kBlockBytes, '\x11');
    fromServer[0] = 3;
    QByteArray out;
    QCOMPARE(client.feed(fromServer.constData(), fromServer.size(), &out), fromServer.size());
    QVERIFY(client.isDone());
    QVERIFY(!client.peerEchoMatched());
    QCOMPARE(out.size(), Handshake::kBlockBytes);
}

void tst_RtmpHandshake::badVersion_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("version");
    QTest::newRow("client, server answers 6") << int(Handshake::Role::Client) << 6;
    QTest::newRow("client, server answers 0") << int(Handshake::Role::Client) << 0;
    QTest::newRow("client, HTTP answer") << int(Handshake::Role::Client) << int('H');
    QTest::newRow("server, HTTP request") << int(Handshake::Role::Server) << int('G');
    // Where char is signed, char(0x80) and char(255) are negative, so a signed comparison against
    // an upper limit would let these two rows through.
    QTest::newRow("server, high bit") << int(Handshake::Role::Server) << 0x80;
    QTest::newRow("server, 255") << int(Handshake::Role::Server) << 255;
}

void tst_RtmpHandshake::badVersion()
{
    QFETCH(int, role);
    QFETCH(int, version);
    Handshake h{Handshake::Role(role)};
    h.start();
    // A complete block follows the version byte, so the refusal cannot come from missing input.
    QByteArray bytes(1 + Handshake::kBlockBytes, '\0');
    bytes[0] = char(version);
    QByteArray out;
    h.feed(bytes.constData(), bytes.size(), &out);
    QVERIFY(h.hasError());
    QCOMPARE(h.error(), Handshake::Error::BadVersion);
    QVERIFY(out.isEmpty());
    // Nothing more is taken once failed.
    QCOMPARE(h.feed(bytes.constData(), bytes.size(), &out), 0);
}

// C0 alone is enough to make the server send S0 and S1. It offers version 3 whatever the client
// asked for, while peerVersion() keeps the 6 that was received.
void tst_RtmpHandshake::serverAnswersOtherRtmpVersionsWith3()
{
    Handshake server(Handshake::Role::Server);
    const char c0 = 6;
    QByteArray out;
    QCOMPARE(server.feed(&c0, 1, &out), 1);
    QVERIFY(!server.hasError());
    QCOMPARE(out.size(), 1 + Handshake::kBlockBytes);
    QCOMPARE(out.at(0), char(3));
    QCOMPARE(server.peerVersion(), 6);
}

// Runs on QCoreApplication, so no display is needed. The include that follows brings in the moc
// code for a Q_OBJECT class declared in a .cpp.
QTEST_GUILESS_MAIN(tst_RtmpHandshake)
#include "tst_RtmpHandshake.moc"
