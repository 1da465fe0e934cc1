// RemoteSharedObject against a scripted server end over loopback TCP: the bytes of use, request
// change and release; the first report; changes of others; our accepted, refused and overtaken
// writes; removals; methods sent on the object; and the end of the link.
#include "support/FakeRtmpPeer.h"

#include "protocol/rtmp/RemoteSharedObject.h"
#include "protocol/rtmp/RtmpClient.h"
#include "protocol/rtmp/TcpTransport.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace ozo::rtmp;

namespace {

using Kind = SharedObjectChange::Kind;

// The default arguments let one helper build the different kinds of event: a use success or a
// clear takes the type alone, a removal adds the key, a change adds key and value. The arguments
// of a method call are not set here; sendMessages() fills them in afterwards.
SharedObjectEvent soEvent(quint8 type, const QString &key = {}, const QVariant &value = {})
{
    SharedObjectEvent e;
    e.type = type;
    e.key = key;
    e.value = value;
    return e;
}

// Every message is marked persistent, also the ones for the transient object in release(). That
// test still expects its first report, so the tests count on an object being found by its name and
// not by this flag.
SharedObjectMessage message(const QString &name, quint32 version, const QList<SharedObjectEvent> &events)
{
    SharedObjectMessage m;
    m.name = name;
    m.version = version;
    m.persistent = true;
    m.events = events;
    return m;
}

// The change list is the first argument of the signal's i-th emission. The index must be below
// spy.size(), so callers first wait for the report or compare the count.
SharedObjectChangeList changesOf(const QSignalSpy &spy, int i)
{
    return spy.at(i).at(0).value<SharedObjectChangeList>();
}

/// Transports made by the links and not deleted yet. A client lets its transport go after the
/// link ends, a moment later: each test waits for that so that none outlives the run.
int g_liveTransports = 0;

/// A connected client and the server end of its connection.
struct Link
{
    // Members are destroyed in reverse order: the client goes first, then the peer, and the server
    // last. The accepted socket is a child of the server and is deleted with it, so the raw
    // pointer below must not be deleted by hand.
    QTcpServer server;
    // Null until newConnection has run, so a test may use it only after open() has returned true.
    QTcpSocket *socket = nullptr;
    FakeRtmpPeer peer;
    RtmpClient client;

    // Returns true only when the whole connect has succeeded. Port 0 lets the system pick a free
    // port, which serverPort() then gives back for the URL, so parallel runs do not collide.
    bool open()
    {
        if (!server.listen(QHostAddress::LocalHost, 0))
            return false;
        // The lambdas capture nothing of the Link and touch only the global counter. A transport
        // can be deleted after its Link is gone, and a captured this would dangle by then.
        client.setTransportFactory([](const RtmpUrl &) -> RtmpTransport * {
            auto *transport = new TcpTransport;
            ++g_liveTransports;
            QObject::connect(transport, &QObject::destroyed, [] { --g_liveTransports; });
            return transport;
        });
        peer.setAcceptConnect(true);
        // The writer is installed before the first bytes are fed to the peer, because the peer may
        // answer from within feed(). Both handlers capture this, so the Link has to stay where it
        // was built.
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            socket = server.nextPendingConnection();
            peer.setWriter([this](const QByteArray &bytes) { socket->write(bytes); });
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] { peer.feed(socket->readAll()); });
        });
        // The spy exists before the dial starts, so no emission can slip past it. The signal alone
        // tells only that the attempt is over, hence the extra check of the state.
        QSignalSpy done(&client, &RtmpClient::connectFinished);
        client.connectToServer(QStringLiteral("rtmp://127.0.0.1:%1/classroom").arg(server.serverPort()));
        return done.wait() && client.state() == RtmpClient::State::Connected;
    }
    /// Waits for the next shared-object message from the client.
    bool nextFromClient(int *seen)
    {
        // Compares with the caller's count instead of waiting for a new arrival, so a message that
        // is already here counts at once. With *seen at 0 and two messages received, two calls
        // return immediately and leave 2. On a timeout *seen stays as it was.
        if (!QTest::qWaitFor([&] { return peer.m_sharedObjectMessages.size() > *seen; }, 5000))
            return false;
        ++*seen;
        return true;
    }
};

} // namespace

class tst_RemoteSharedObject : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void useBytes_data();
    void useBytes();
    void firstReport_data();
    void firstReport();
    void changesOfOthersAndRemovals();
    void ourWriteAccepted();
    void ourWriteRefused_data();
    void ourWriteRefused();
    void overtakenWrite();
    void sendMessages();
    void release();
    void linkEnds();
    void messagesGoToTheirObjectOnly();

private:
    // The parameter name slots only compiles with Qt's keyword macros switched off; otherwise Qt
    // defines it as an empty macro. That is also why the section above is spelled Q_SLOTS.
    void useAndSync(Link &link, RemoteSharedObject &so, quint32 version, const QList<SharedObjectEvent> &slots);
};

// Common opening of the tests: asks for the object, waits until the request has reached the server
// end, then answers with success, a clear and the given slots in one message, and waits for the
// report. The object must not have been used before. A failed check returns from this helper only;
// the calling test runs on with the failure recorded.
void tst_RemoteSharedObject::useAndSync(Link &link, RemoteSharedObject &so, quint32 version,
                                        const QList<SharedObjectEvent> &slots)
{
    QSignalSpy sync(&so, &RemoteSharedObject::sync);
    // Starts from the present count and not from 0, since a link may already have carried the
    // requests of other objects, as in messagesGoToTheirObjectOnly().
    int seen = int(link.peer.m_sharedObjectMessages.size());
    QVERIFY(so.connectObject());
    QVERIFY(link.nextFromClient(&seen));
    // The clear stands ahead of the slots, and firstReport() expects it as the first entry of the
    // report.
    QList<SharedObjectEvent> events{soEvent(SharedObjectEvent::UseSuccess), soEvent(SharedObjectEvent::Clear)};
    events << slots;
    link.peer.sendSharedObject(message(so.name(), version, events));
    QVERIFY(sync.wait());
    QVERIFY(so.isSynchronized());
}

// Qt Test calls this after each test function and each data row, when the test's local links are
// already destroyed. Waiting spins the event loop, which deferred deletions need. The limit is the
// client's own grace period plus five seconds, so a transport that uses up the whole period still
// passes.
void tst_RemoteSharedObject::cleanup()
{
    QTRY_COMPARE_WITH_TIMEOUT(g_liveTransports, 0, RtmpClient::kTransportGraceMs + 5000);
}

void tst_RemoteSharedObject::useBytes_data()
{
    QTest::addColumn<bool>("persistent");
    QTest::addColumn<QByteArray>("bytes");
    // name length, name, version, flags, reserved, then the use event: type 1, length 0.
    QTest::newRow("persistent") << true
                                << QByteArray::fromHex("0008 735f676c6f62616c 00000000 00000002 00000000 01 00000000");
    // Apart from the name and its length, only the flags differ from the row above: 2 for a
    // persistent object, 0 for a transient one. Version is 0 in both, as no report has come in
    // yet.
    QTest::newRow("transient") << false
                               << QByteArray::fromHex("0009 735f706f696e746572 00000000 00000000 00000000 01 00000000");
}

void tst_RemoteSharedObject::useBytes()
{
    QFETCH(bool, persistent);
    QFETCH(QByteArray, bytes);
    Link link;
    QVERIFY(link.open());
    RemoteSharedObject so(&link.client, persistent ? QStringLiteral("s_global") : QStringLiteral("s_pointer"),
                          persistent);
    QVERIFY(!so.isOpen());
    int seen = 0;
    QVERIFY(so.connectObject());
    // Open means that use was asked for, not that the server agreed: this test sends no answer at
    // all.
    QVERIFY(so.isOpen());
    QVERIFY(link.nextFromClient(&seen));
    QCOMPARE(link.peer.m_sharedObjectPayloads.first().toHex(), bytes.toHex());
    // One use per object: a second one would double every report.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("used already")));
    // The warning had to be announced before this call. Qt Test also fails the test if an
    // announced message never appears.
    QVERIFY(!so.connectObject());
}

void tst_RemoteSharedObject::firstReport_data()
{
    QTest::addColumn<QList<SharedObjectEvent>>("slots");
    QTest::addColumn<SharedObjectChangeList>("expected");
    // An object without slots still gives a report, holding just the clear, so a listener learns
    // that the object is ready.
    QTest::newRow("empty object") << QList<SharedObjectEvent>{} << SharedObjectChangeList{{Kind::Clear, {}}};
    // Slot names carry # and @ through unchanged, and the report keeps the order of the events.
    // The string "true" and the boolean true both occur, and firstReport() checks the value of
    // each slot.
    QTest::newRow("stored slots")
        << QList<SharedObjectEvent>{soEvent(SharedObjectEvent::Change, QStringLiteral("layout#"),
                                            QStringLiteral("lobby_layout")),
                                    soEvent(SharedObjectEvent::Change, QStringLiteral("owner#t"),
                                            QStringLiteral("true")),
                                    soEvent(SharedObjectEvent::Change, QStringLiteral("@grant#u"), true)}
        << SharedObjectChangeList{{Kind::Clear, {}},
                                  {Kind::Change, QStringLiteral("layout#")},
                                  {Kind::Change, QStringLiteral("owner#t")},
                                  {Kind::Change, QStringLiteral("@grant#u")}};
}

void tst_RemoteSharedObject::firstReport()
{
    QFETCH(QList<SharedObjectEvent>, slots);
    QFETCH(SharedObjectChangeList, expected);
    Link link;
    QVERIFY(link.open());
    RemoteSharedObject so(&link.client, QStringLiteral("s_global"), true);
    QSignalSpy sync(&so, &RemoteSharedObject::sync);
    // A message for another object on the same connection is not ours.
    link.peer.sendSharedObject(message(QStringLiteral("s_chat"), 3, {soEvent(SharedObjectEvent::UseSuccess)}));
    // The s_chat message was sent earlier on the same TCP stream, so it has been handled by the
    // time this returns. The spy was set up before both, and its count of one therefore shows that
    // the foreign message caused no report.
    useAndSync(link, so, 7, slots);
    QCOMPARE(sync.size(), 1);
    QCOMPARE(changesOf(sync, 0), expected);
    QCOMPARE(so.version(), 7u);
    QCOMPARE(so.slotNames().size(), slots.size());
    for (const SharedObjectEvent &e : slots)
        QCOMPARE(so.value(e.key), e.value);
}

void tst_RemoteSharedObject::changesOfOthersAndRemovals()
{
    Link link;
    QVERIFY(link.open());
    RemoteSharedObject so(&link.client, QStringLiteral("s_presenter"), true);
    useAndSync(link, so, 2, {soEvent(SharedObjectEvent::Change, QStringLiteral("a#"), 1.0)});
    QSignalSpy sync(&so, &RemoteSharedObject::sync);

    // Several changes of one message make one report, in the server's order.
    link.peer.sendSharedObject(message(so.name(), 4,
                                       {soEvent(SharedObjectEvent::Change, QStringLiteral("b#1"), QStringLiteral("x")),
                                        soEvent(SharedObjectEvent::Change, QStringLiteral("a#"), 2.0)}));
    // The expected order, b#1 before a#, is not alphabetical, so a report sorted by slot name
    // would fail. The version goes from 2 straight to 4: it is taken from the message, not counted
    // up.
    QVERIFY(sync.wait());
    QCOMPARE(changesOf(sync, 0),
             (SharedObjectChangeList{{Kind::Change, QStringLiteral("b#1")}, {Kind::Change, QStringLiteral("a#")}}));
    QCOMPARE(so.value(QStringLiteral("a#")), QVariant(2.0));
    QCOMPARE(so.version(), 4u);

    link.peer.sendSharedObject(message(so.name(), 5, {soEvent(SharedObjectEvent::Remove, QStringLiteral("a#"))}));
    QVERIFY(sync.wait());
    QCOMPARE(changesOf(sync, 1), (SharedObjectChangeList{{Kind::Delete, QStringLiteral("a#")}}));
    // After a removal the slot is gone, not merely empty: contains() is false and value() gives an
    // invalid QVariant.
    QVERIFY(!so.contains(QStringLiteral("a#")));
    QVERIFY(!so.value(QStringLiteral("a#")).isValid());
    QCOMPARE(sync.size(), 2);
}

void tst_RemoteSharedObject::ourWriteAccepted()
{
    Link link;
    QVERIFY(link.open());
    RemoteSharedObject so(&link.client, QStringLiteral("s_global"), true);
    useAndSync(link, so, 5, {});
    QSignalSpy sync(&so, &RemoteSharedObject::sync);
    int seen = int(link.peer.m_sharedObjectMessages.size());

    QVERIFY(so.setValue(QStringLiteral("owner#u"), QStringLiteral("true")));
    // The event length 0x10 adds up from 2 + 7 bytes for the counted name owner#u, 1 for the AMF0
    // string marker and 2 + 4 for the counted text true.
    QVERIFY(link.nextFromClient(&seen));
    // The request carries the version we know: type 3, length 16, the slot name, an AMF0 string.
    QCOMPARE(link.peer.m_sharedObjectPayloads.last().toHex(),
             QByteArray::fromHex("0008 735f676c6f62616c 00000005 00000002 00000000 03 00000010"
                                 "0007 6f776e65722375 02 0004 74727565")
                 .toHex());
    // Our own value can be read at once, before the server has answered. The pending count of 1
    // marks it as unconfirmed.
    QCOMPARE(so.value(QStringLiteral("owner#u")), QVariant(QStringLiteral("true")));
    QCOMPARE(so.pendingCount(), 1);

    // The success event names the slot but carries no value, so the value checked below is the one
    // we wrote ourselves. The version moves from 5 to 6 with the message.
    link.peer.sendSharedObject(message(so.name(), 6, {soEvent(SharedObjectEvent::Success, QStringLiteral("owner#u"))}));
    QVERIFY(sync.wait());
    QCOMPARE(changesOf(sync, 0), (SharedObjectChangeList{{Kind::Success, QStringLiteral("owner#u")}}));
    QCOMPARE(so.value(QStringLiteral("owner#u")), QVariant(QStringLiteral("true")));
    QCOMPARE(so.pendingCount(), 0);
    QCOMPARE(so.version(), 6u);
}

void tst_RemoteSharedObject::ourWriteRefused_data()
{
    QTest::addColumn<bool>("slotExists");
    QTest::newRow("slot stored") << true;
    QTest::newRow("slot absent") << false;
}

// There is no refusal event in this exchange. The server repeats the slot's state at the unchanged
// version 3, and with our write still pending that has to be reported as Reject, or as Delete if
// the slot does not exist there. In overtakenWrite() the change comes at a newer version instead,
// and the write stays pending.
void tst_RemoteSharedObject::ourWriteRefused()
{
    QFETCH(bool, slotExists);
    const QString slot = QStringLiteral("owner#bob");
    Link link;
    QVERIFY(link.open());
    RemoteSharedObject so(&link.client, QStringLiteral("s_global"), true);
    QList<SharedObjectEvent> stored;
    if (slotExists)
        stored << soEvent(SharedObjectEvent::Change, slot, QStringLiteral("false"));
    useAndSync(link, so, 3, stored);
    QSignalSpy sync(&so, &RemoteSharedObject::sync);

    QVERIFY(so.setValue(slot, QStringLiteral("true")));
    // Shows the unconfirmed value first, so the checks after the answer prove a real step back,
    // from "true" to "false" or to no slot at all.
    QCOMPARE(so.value(slot), QVariant(QStringLiteral("true")));
    // The server sends the writer the slot as it stands, at the same version.
    link.peer.sendSharedObject(message(so.name(), 3,
                                       {slotExists ? soEvent(SharedObjectEvent::Change, slot, QStringLiteral("false"))
                                                   : soEvent(SharedObjectEvent::Remove, slot)}));
    QVERIFY(sync.wait());
    QCOMPARE(changesOf(sync, 0), (SharedObjectChangeList{{slotExists ? Kind::Reject : Kind::Delete, slot}}));
    QCOMPARE(so.contains(slot), slotExists);
    QCOMPARE(so.value(slot), slotExists ? QVariant(QStringLiteral("false")) : QVariant());
    QCOMPARE(so.pendingCount(), 0);

    // A later change of the same slot by someone else is news again.
    link.peer.sendSharedObject(
        message(so.name(), 4, {soEvent(SharedObjectEvent::Change, slot, QStringLiteral("true"))}));
    // With the pending write settled, the same slot at version 4 gives Change and not Reject
    // again. This would fail if the refusal left a trace behind.
    QVERIFY(sync.wait());
    QCOMPARE(changesOf(sync, 1), (SharedObjectChangeList{{Kind::Change, slot}}));
}

void tst_RemoteSharedObject::overtakenWrite()
{
    // Another member's change of the slot reaches us while our own is on its way; the server then
    // takes ours, and the slot must end with our value, as the server holds it.
    const QString slot = QStringLiteral("layout#");
    Link link;
    QVERIFY(link.open());
    RemoteSharedObject so(&link.client, QStringLiteral("s_global"), true);
    // The object starts at version 10, so the other member's change at 11 is news and not an
    // answer to our write.
    useAndSync(link, so, 10, {});
    QSignalSpy sync(&so, &RemoteSharedObject::sync);

    QVERIFY(so.setValue(slot, QStringLiteral("presentation_layout")));
    link.peer.sendSharedObject(
        message(so.name(), 11, {soEvent(SharedObjectEvent::Change, slot, QStringLiteral("lobby_layout"))}));
    QVERIFY(sync.wait());
    QCOMPARE(changesOf(sync, 0), (SharedObjectChangeList{{Kind::Change, slot}}));
    // For a while the other member's value shows, because the server took that one first. Our
    // write still counts as pending and its value must be kept aside: the success event that
    // follows carries none, and yet the slot has to end with presentation_layout.
    QCOMPARE(so.value(slot), QVariant(QStringLiteral("lobby_layout")));
    QCOMPARE(so.pendingCount(), 1);

    link.peer.sendSharedObject(message(so.name(), 12, {soEvent(SharedObjectEvent::Success, slot)}));
    QVERIFY(sync.wait());
    QCOMPARE(changesOf(sync, 1), (SharedObjectChangeList{{Kind::Success, slot}}));
    QCOMPARE(so.value(slot), QVariant(QStringLiteral("presentation_layout")));
    QCOMPARE(so.pendingCount(), 0);
}

void tst_RemoteSharedObject::sendMessages()
{
    Link link;
    QVERIFY(link.open());
    RemoteSharedObject so(&link.client, QStringLiteral("s_attendance"), true);
    useAndSync(link, so, 1, {});
    QSignalSpy sync(&so, &RemoteSharedObject::sync);
    // Both signals write into one list, which records their order relative to each other. Two
    // separate spies could only give counts.
    QStringList order;
    connect(&so, &RemoteSharedObject::sync, this, [&] { order << QStringLiteral("sync"); });
    QList<QPair<QString, QVariantList>> messages;
    connect(&so, &RemoteSharedObject::messageReceived, this, [&](const QString &method, const QVariantList &args) {
        messages.append({method, args});
        order << method;
    });

    SharedObjectEvent call = soEvent(SharedObjectEvent::SendMessage, QStringLiteral("syncTotalTime"));
    // AMF0 has only double-precision numbers, so the arguments are written as doubles to match
    // what is read back.
    call.arguments = {125000.0, 6.0};
    link.peer.sendSharedObject(message(so.name(), 1, {call}));
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(messages.first().first, QStringLiteral("syncTotalTime"));
    QCOMPARE(messages.first().second, (QVariantList{125000.0, 6.0}));
    QCOMPARE(sync.size(), 0); // a method alone changes no slot

    // With slots in the same message the report comes first, so the method sees them applied.
    SharedObjectEvent second = soEvent(SharedObjectEvent::SendMessage, QStringLiteral("notice"));
    // In the event list the method stands ahead of the change, yet "sync" is expected ahead of
    // "notice". The order therefore cannot come from the list; slots are applied and reported
    // first whatever their place.
    link.peer.sendSharedObject(
        message(so.name(), 2, {second, soEvent(SharedObjectEvent::Change, QStringLiteral("x#"), 1.0)}));
    QTRY_COMPARE(messages.size(), 2);
    QCOMPARE(order, (QStringList{QStringLiteral("syncTotalTime"), QStringLiteral("sync"), QStringLiteral("notice")}));
}

void tst_RemoteSharedObject::release()
{
    Link link;
    QVERIFY(link.open());
    RemoteSharedObject so(&link.client, QStringLiteral("s_pointer"), false);
    useAndSync(link, so, 1, {});
    QSignalSpy sync(&so, &RemoteSharedObject::sync);
    int seen = int(link.peer.m_sharedObjectMessages.size());
    // Closing takes effect at once on our side, without waiting for the server. The release that
    // goes out repeats the known version 1 and the transient flags 0, with event type 2 and no
    // data.
    so.close();
    QVERIFY(!so.isOpen());
    QVERIFY(link.nextFromClient(&seen));
    QCOMPARE(link.peer.m_sharedObjectPayloads.last().toHex(),
             QByteArray::fromHex("0009 735f706f696e746572 00000001 00000000 00000000 02 00000000").toHex());

    // Nothing more is reported or sent once released.
    link.peer.sendSharedObject(message(so.name(), 2, {soEvent(SharedObjectEvent::Change, QStringLiteral("p#"), 1.0)}));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not open")));
    QVERIFY(!so.setValue(QStringLiteral("p#"), 2.0));
    // An answer sent after the change arrives after it: by then the change was seen and dropped.
    bool answered = false;
    link.client.call(QStringLiteral("ping"), {}, [&answered](const RtmpCommand &) { answered = true; });
    // The answer may only be sent once the call has arrived, so this waits for the command first.
    // The loop also delivers what was sent before it in either direction.
    QTRY_VERIFY(!link.peer.m_commands.isEmpty() && link.peer.m_commands.last().name == QLatin1String("ping"));
    link.peer.answer(QStringLiteral("ping"), true);
    QTRY_VERIFY(answered);
    QCOMPARE(sync.size(), 0);
    // The count in seen already includes the release. The ping left after the refused setValue()
    // on the same connection, so a change request would have arrived before it and raised the
    // size.
    QCOMPARE(link.peer.m_sharedObjectMessages.size(), seen);
}

void tst_RemoteSharedObject::linkEnds()
{
    Link link;
    QVERIFY(link.open());
    RemoteSharedObject so(&link.client, QStringLiteral("s_global"), true);
    useAndSync(link, so, 1,
               {soEvent(SharedObjectEvent::Change, QStringLiteral("layout#"), QStringLiteral("lobby_layout"))});
    // Left unanswered, so that the link ends with one write pending. The count of 0 further down
    // shows that the end of the link drops it.
    QVERIFY(so.setValue(QStringLiteral("layout#"), QStringLiteral("presentation_layout")));
    QSignalSpy closed(&link.client, &RtmpClient::closed);
    link.socket->disconnectFromHost();
    QVERIFY(closed.wait());
    QVERIFY(!so.isOpen());
    QCOMPARE(so.pendingCount(), 0);

    // The object belonged to that connection: a new connection takes a new object.
    Link again;
    QVERIFY(again.open());
    // The pattern takes either reason for the refusal, since both hold for this object: its
    // connection has ended and its one use is spent.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no connection|used already")));
    QVERIFY(!so.connectObject());
    RemoteSharedObject fresh(&again.client, QStringLiteral("s_global"), true);
    // The new object begins with what the server reports, here lobby_layout. The unconfirmed
    // presentation_layout of the old object must not turn up in it.
    useAndSync(again, fresh, 2,
               {soEvent(SharedObjectEvent::Change, QStringLiteral("layout#"), QStringLiteral("lobby_layout"))});
    QCOMPARE(fresh.value(QStringLiteral("layout#")), QVariant(QStringLiteral("lobby_layout")));
}

void tst_RemoteSharedObject::messagesGoToTheirObjectOnly()
{
    Link link;
    QVERIFY(link.open());
    RemoteSharedObject note(&link.client, QStringLiteral("s_note"), true);
    RemoteSharedObject chat(&link.client, QStringLiteral("s_chat"), true);
    // On the heap because a handler deletes it in the middle of the test; the others live on the
    // stack to the end.
    auto *chatAgain = new RemoteSharedObject(&link.client, QStringLiteral("s_chat"), true);
    useAndSync(link, note, 1, {});
    useAndSync(link, chat, 1, {});
    useAndSync(link, *chatAgain, 1, {});
    // The spies start only after all three objects are in sync. The answer to chatAgain bears the
    // name s_chat, so chat hears it as well, and a report from that would upset the counts.
    QSignalSpy noteSync(&note, &RemoteSharedObject::sync);
    QSignalSpy chatSync(&chat, &RemoteSharedObject::sync);
    QSignalSpy chatAgainSync(chatAgain, &RemoteSharedObject::sync);

    link.peer.sendSharedObject(
        message(QStringLiteral("s_note"), 2, {soEvent(SharedObjectEvent::Change, QStringLiteral("t#"), 1.0)}));
    QVERIFY(noteSync.wait());
    QCOMPARE(note.value(QStringLiteral("t#")), QVariant(1.0));
    QCOMPARE(chatSync.size(), 0);
    QCOMPARE(chatAgainSync.size(), 0);
    QVERIFY(!chat.contains(QStringLiteral("t#")));

    // Two objects of one name both hear it; one deleted by the other's handler hears nothing more.
    link.peer.sendSharedObject(
        message(QStringLiteral("s_chat"), 2, {soEvent(SharedObjectEvent::Change, QStringLiteral("m#"), 2.0)}));
    QTRY_COMPARE(chatAgainSync.size(), 1);
    QCOMPARE(chatSync.size(), 1);
    QPointer<RemoteSharedObject> gone(chatAgain);
    // The handler runs while one message is being handed to both s_chat objects, so the hand-out
    // has to cope with a receiver vanishing midway. The QPointer turns null on deletion, which
    // makes a repeated call a harmless delete of null.
    connect(&chat, &RemoteSharedObject::sync, this, [&gone] { delete gone.data(); });
    link.peer.sendSharedObject(
        message(QStringLiteral("s_chat"), 3, {soEvent(SharedObjectEvent::Change, QStringLiteral("m#"), 3.0)}));
    QTRY_COMPARE(chatSync.size(), 2);
    QVERIFY(!gone);
    QCOMPARE(chat.value(QStringLiteral("m#")), QVariant(3.0));

    // A message for an object nobody opened reaches nobody.
    link.peer.sendSharedObject(
        message(QStringLiteral("s_other"), 1, {soEvent(SharedObjectEvent::Change, QStringLiteral("x#"), 4.0)}));
    link.peer.sendSharedObject(
        message(QStringLiteral("s_note"), 3, {soEvent(SharedObjectEvent::Change, QStringLiteral("t#"), 5.0)}));
    // The s_note message was sent after the one for s_other on the same stream. Once it is
    // reported, the other has been handled too, and the checks below need no delay.
    QVERIFY(noteSync.wait());
    QCOMPARE(noteSync.size(), 2);
    QCOMPARE(chatSync.size(), 2);
    QVERIFY(!note.contains(QStringLiteral("x#")) && !chat.contains(QStringLiteral("x#")));
}

// The tests need an event loop for sockets and timers but no GUI, so this main creates a
// QCoreApplication.
QTEST_GUILESS_MAIN(tst_RemoteSharedObject)
#include "tst_RemoteSharedObject.moc"
