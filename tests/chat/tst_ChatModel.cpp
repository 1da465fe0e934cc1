/*
 * Runs the chat model against a fake clock and a fake connection, from a reported key to the
 * listed message and from typed text to the remote call. Reports enter through the loader; the
 * first messages are collected for a time window and shown together, later ones are appended as
 * they come. The sending tests create a ChatControl, read the recorded calls and answer or fail
 * them by index. A test calls start before it touches the model, because the mode, user and
 * session are set there, and cleanup releases the singletons before the objects they point to.
 */
#include "chat/control/ChatControl.h"
#include "chat/eventmanager/ChatEventLoader.h"
#include "chat/eventmanager/ChatSharedPropertyManager.h"
#include "chat/events/ChatEvent.h"
#include "chat/events/NewMessageEvent.h"
#include "chat/model/ChatModel.h"
#include "chat/vo/ChatMessage.h"
#include "core/framework/CommandDispatcher.h"
#include "core/model/GlobalModel.h"
#include "core/util/Singletons.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"
#include "live/connection/command/GrantUserCommand.h"
#include "live/connection/events/GrantUserEvent.h"
#include "live/connection/model/GrantTargets.h"
#include "playback/model/PlaybackModel.h"
#include "protocol/amf/Amf0.h"
#include "support/FakeMediaConnection.h"
#include "support/FakeScheduler.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A message record as the server sends it: numbers are doubles, and the invalid toUser stands for
// a message to everyone.
QVariantMap record(const QString &from, const QString &text, int index, int role = UserRole::STUDENT)
{
    return {{QStringLiteral("fromUser"), from},       {QStringLiteral("toUser"), QVariant()},
            {QStringLiteral("message"), text},        {QStringLiteral("time"), QStringLiteral("10:00:00")},
            {QStringLiteral("index"), double(index)}, {QStringLiteral("role"), double(role)}};
}

QStringList list(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *item : items)
        out << QString::fromUtf8(item);
    return out;
}

// The texts in the order of the list's rows, so one compare covers the order, gaps and repeats.
QStringList shown()
{
    QStringList texts;
    for (const ChatMessage *m : ChatModel::getInstance()->messages()->messages())
        texts << m->message();
    return texts;
}

} // namespace

class tst_ChatModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    // Records outgoing calls, which the tests then answer or fail by their position.
    std::unique_ptr<FakeMediaConnection> m_connection;
    std::unique_ptr<User> m_user;
    std::unique_ptr<ClassSession> m_session;
    // How often MESSAGES_CHANGED was heard since init; the tests compare it exactly to catch
    // missing and surplus events.
    int m_changes = 0;

    // Call it once per test: each call adds another listener, and a second one would count every
    // change twice.
    void start(const QString &mode, int role = UserRole::STUDENT)
    {
        // The mode has to be set before the first getInstance below.
        GlobalModel::setInitParams({{QStringLiteral("mode"), mode}});
        m_user = std::make_unique<User>();
        m_user->setUsername(QStringLiteral("ali"));
        m_user->setRole(role);
        GlobalModel::getInstance()->setCurrentUser(m_user.get());
        m_session = std::make_unique<ClassSession>();
        // Code C1, group 3 and datetime D together form the class name C1_3_D that a sent message
        // carries.
        m_session->setCourseCode(QStringLiteral("C1"));
        m_session->setGroupNo(3);
        m_session->setDatetime(QStringLiteral("D"));
        GlobalModel::getInstance()->setSession(m_session.get());
        ChatModel::getInstance()->addEventListener(ChatEvent::MESSAGES_CHANGED, [this](Event &) { ++m_changes; });
    }

    // Feeds a key and its value to the loader as a change of the shared object would.
    void report(const QString &key, const QVariant &value)
    {
        ChatModel::getInstance()->loader()->handleEvent(OzoEvent().initByKey(key, value));
    }

private Q_SLOTS:
    void init()
    {
        // The clock and the connection are in place before a test creates its first model.
        m_scheduler = std::make_unique<FakeScheduler>();
        m_connection = std::make_unique<FakeMediaConnection>();
        m_connection->install();
        m_changes = 0;
    }
    void cleanup()
    {
        // The singletons hold plain pointers to the user and the session and use the fakes, so
        // they go first.
        Singletons::releaseAll();
        GrantTargets::clear();
        m_connection.reset();
        m_scheduler.reset();
        m_user.reset();
        m_session.reset();
        // Clears the mode so that the next test does not inherit it.
        GlobalModel::setInitParams({});
    }

    void messagesOfTheFirstWindowShowInIndexOrder_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("2, 0, 1 live") << "live" << list({"2", "0", "1"}) << list({"m0", "m1", "m2"});
        QTest::newRow("2, 0, 1 playback") << "playback" << list({"2", "0", "1"}) << list({"m0", "m1", "m2"});
        // The index orders the messages and is not a row number: 5 and 0 give two rows, not six.
        QTest::newRow("a gap leaves no empty row") << "live" << list({"5", "0"}) << list({"m0", "m5"});
        // 2147483647 is the largest signed 32-bit value. It has to be accepted as a sort key
        // without a list of that length being set up.
        QTest::newRow("a huge index is taken as a number, not a size")
            << "live" << list({"2147483647", "1"}) << list({"m1", "m2147483647"});
        // Only plain digits within range pass: a sign, a letter, an exponent, a space or a number
        // beyond 32 bits drops the message, which leaves "3" alone.
        QTest::newRow("hostile indexes are refused")
            << "live" << list({"-1", "x", "1e3", "99999999999", " 4", "+4", "3"}) << list({"m3"});
        QTest::newRow("a repeated index shows once") << "live" << list({"1", "1", "0"}) << list({"m0", "m1"});
    }
    void messagesOfTheFirstWindowShowInIndexOrder()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, expected);
        start(mode);
        // Each record says index 0, so the expected order can only come from the number in the
        // key.
        for (const QString &k : keys)
            report(QStringLiteral("message#") + k, record(QStringLiteral("x"), QStringLiteral("m") + k, 0));
        const int window = mode == QLatin1String("live") ? ChatModel::kLiveWindowMs : ChatModel::kPlaybackWindowMs;
        // One millisecond before the end nothing may show yet, and no change may have been
        // announced.
        m_scheduler->advance(window - 1);
        QCOMPARE(ChatModel::getInstance()->messages()->count(), 0);
        QCOMPARE(m_changes, 0);
        m_scheduler->advance(1);
        QCOMPARE(shown(), expected);
        // The whole window is announced as one change, however many messages it held.
        QCOMPARE(m_changes, 1);
    }

    void afterTheWindowMessagesAppendOnceEach()
    {
        start(QStringLiteral("live"));
        report(QStringLiteral("message#4"), record(QStringLiteral("x"), QStringLiteral("m4"), 4));
        m_scheduler->advance(ChatModel::kLiveWindowMs);
        // Attached after the window has closed, so it counts only the rows appended from here on.
        QSignalSpy rows(ChatModel::getInstance()->messages(), &QAbstractItemModel::rowsInserted);
        report(QStringLiteral("message#6"), record(QStringLiteral("x"), QStringLiteral("m6"), 6));
        report(QStringLiteral("message#5"), record(QStringLiteral("x"), QStringLiteral("m5"), 5));
        // The object opened anew reports a key it had reported before.
        report(QStringLiteral("message#4"), record(QStringLiteral("x"), QStringLiteral("m4"), 4));
        // After the window the order of arrival counts: 6 came before 5 and stays there, and the
        // repeated 4 adds nothing.
        QCOMPARE(shown(), (list({"m4", "m6", "m5"})));
        QCOMPARE(rows.count(), 2);
        // One change for the window and one for each of the two new messages.
        QCOMPARE(m_changes, 3);
    }

    void malformedKeysAreIgnored()
    {
        start(QStringLiteral("live"));
        report(QStringLiteral("message#1"), QVariant());                                    // deleted
        report(QStringLiteral("message#2"), QStringLiteral("not a record"));                // not a record
        report(QStringLiteral("message#3"), QVariantMap{{QStringLiteral("message"), 7.0}}); // no text
        report(QStringLiteral("other#1"), record(QStringLiteral("x"), QStringLiteral("m"), 1));
        // A report that is refused must not open the window either, or it would run out with
        // nothing to show.
        QVERIFY(!ChatModel::getInstance()->firstLoadStarted());
        // A record without time, addressee, index and role: nulls and zeros.
        report(QStringLiteral("message#0"), QVariantMap{{QStringLiteral("message"), QStringLiteral("hi")}});
        m_scheduler->advance(ChatModel::kLiveWindowMs);
        const ChatMessage *m = ChatModel::getInstance()->messages()->at(0);
        QVERIFY(m->time().isNull());
        QVERIFY(m->toUser().isNull());
        QCOMPARE(m->index(), 0);
        QCOMPARE(m->role(), 0);
    }

    void resetEmptiesTheListAndStopsARunningWindow()
    {
        start(QStringLiteral("playback"));
        report(QStringLiteral("message#0"), record(QStringLiteral("x"), QStringLiteral("old"), 0));
        // Stops halfway through the playback window, so that its timer is still running when the
        // reset comes.
        m_scheduler->advance(500);
        ChatModel::getInstance()->loader()->reset();
        // This one change is the reset itself; the window had not closed yet.
        QCOMPARE(m_changes, 1);
        QVERIFY(!ChatModel::getInstance()->firstLoadStarted());
        m_scheduler->advance(500); // the old window would have closed here
        QVERIFY(!ChatModel::getInstance()->firstLoadCompleted());
        QCOMPARE(m_changes, 1);
        // The replay opens a new window of its own.
        report(QStringLiteral("message#0"), record(QStringLiteral("x"), QStringLiteral("again"), 0));
        // The new window counts its 1000 ms from the new message: 999 is too early, one more
        // closes it. Time spent in the old window does not count.
        m_scheduler->advance(999);
        QCOMPARE(ChatModel::getInstance()->messages()->count(), 0);
        m_scheduler->advance(1);
        QCOMPARE(shown(), list({"again"}));
    }

    // No entry means granted. Where there is one, only the boolean true and the exact text "true"
    // grant; any other value listed here withdraws.
    void chatIsGrantedUnlessWithdrawn_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("host");
        QTest::addColumn<QVariant>("grant");
        QTest::addColumn<bool>("mayChat");
        QTest::newRow("no entry") << "live" << false << QVariant() << true;
        QTest::newRow("withdrawn") << "live" << false << QVariant(false) << false;
        QTest::newRow("granted") << "live" << false << QVariant(true) << true;
        QTest::newRow("the text true grants") << "live" << false << QVariant(QStringLiteral("true")) << true;
        // The text compare minds upper and lower case.
        QTest::newRow("TRUE withdraws") << "live" << false << QVariant(QStringLiteral("TRUE")) << false;
        QTest::newRow("the number 1 withdraws") << "live" << false << QVariant(1.0) << false;
        // The owner may chat whatever the entry says.
        QTest::newRow("a withdrawn host still chats") << "live" << true << QVariant(false) << true;
        // In playback even an explicit grant does not allow writing.
        QTest::newRow("nobody in playback") << "playback" << false << QVariant(true) << false;
    }
    void chatIsGrantedUnlessWithdrawn()
    {
        QFETCH(QString, mode);
        QFETCH(bool, host);
        QFETCH(QVariant, grant);
        QFETCH(bool, mayChat);
        start(mode);
        if (host)
            GlobalModel::getInstance()->makeOwner(QStringLiteral("ali"));
        ChatModel *chat = ChatModel::getInstance();
        // An invalid value in the table means that no report is made, which is not the same as
        // reporting an empty one.
        if (grant.isValid())
            report(QStringLiteral("@grant#ali"), grant);
        QCOMPARE(chat->hasPermission(), mayChat);
        if (grant.isValid())
            QVERIFY(chat->owners().contains(QStringLiteral("ali"))); // kept in playback too
    }

    void sendingStampsTheCurrentUser()
    {
        start(QStringLiteral("live"), UserRole::TEACHER);
        ChatControl control;
        // Someone else named as the sender: the record still names the user running the client.
        User other;
        // The event names "teacher" as its sender while "ali" is signed in, so the two can be told
        // apart in the record.
        other.setUsername(QStringLiteral("teacher"));
        NewMessageEvent forged(&other, nullptr, QString::fromUtf8("سلام hello ۱۲"));
        QVERIFY(forged.dispatch());
        QCOMPARE(m_connection->calls.size(), 1);
        const FakeMediaConnection::Call &call = m_connection->calls.at(0);
        QCOMPARE(call.method, QStringLiteral("sendMessage"));
        // The first argument is the record, the second the name of the class it belongs to.
        QCOMPARE(call.args.size(), 2);
        QCOMPARE(call.args.at(1).toString(), QStringLiteral("C1_3_D"));
        const QVariantMap sent = call.args.at(0).toMap();
        QCOMPARE(sent.value(QStringLiteral("fromUser")).toString(), QStringLiteral("ali"));
        QCOMPARE(sent.value(QStringLiteral("message")).toString(), QString::fromUtf8("سلام hello ۱۲"));
        QCOMPARE(sent.value(QStringLiteral("role")).toDouble(), double(UserRole::TEACHER));
        QCOMPARE(sent.value(QStringLiteral("index")).toDouble(), 0.0);
        // The addressee and the time go out empty; they are encoded as AMF0 null below.
        QVERIFY(!sent.value(QStringLiteral("toUser")).isValid());
        QVERIFY(!sent.value(QStringLiteral("time")).isValid());
        // The record goes out with its members in their wire order.
        QByteArray expected = QByteArray::fromHex("03");
        // An AMF0 key is a two-byte big-endian length and then the name, without a type marker.
        // The high byte is fixed at 0, so a name has to stay under 256 bytes.
        auto key = [&](const char *k) { expected.append(char(0)).append(char(qstrlen(k))).append(k); };
        // An AMF0 number is the marker 0x00 and the eight bytes of the double, highest first.
        // memcpy takes the bits as they are, and the shifts make the order independent of the
        // machine.
        auto number = [&](const char *k, double v) {
            key(k);
            expected.append(char(0x00));
            quint64 bits;
            memcpy(&bits, &v, 8);
            for (int i = 7; i >= 0; --i)
                expected.append(char((bits >> (i * 8)) & 0xff));
        };
        const QByteArray text = QString::fromUtf8("سلام hello ۱۲").toUtf8();
        key("fromUser");
        expected.append(char(0x02)).append(QByteArray::fromHex("0003")).append("ali");
        key("toUser");
        expected.append(char(0x05));
        key("message");
        // The length counts UTF-8 bytes, not characters: the text has 13 characters but 19 bytes,
        // since each Persian letter and digit takes two. It also has to stay under 256 here.
        expected.append(char(0x02)).append(char(0)).append(char(text.size())).append(text);
        key("time");
        expected.append(char(0x05));
        number("index", 0);
        number("role", UserRole::TEACHER);
        // An empty key followed by the marker 0x09 ends an AMF0 object.
        expected.append(QByteArray::fromHex("000009"));
        // Encodes the argument itself: the map read above sorts its keys by name and would hide a
        // wrong order. Hex text makes a mismatch readable.
        QCOMPARE(ozo::amf::encodeAmf0({call.args.at(0)}).toHex(' '), expected.toHex(' '));
        QVERIFY(call.onFault);

        // The input's rules: a withdrawn participant keeps his text and sends nothing.
        QCOMPARE(ChatModel::getInstance()->enterStep(QStringLiteral("\nok")), QString());
        // Enter sent a second message, without its leading line feed.
        QCOMPARE(m_connection->calls.size(), 2);
        QCOMPARE(m_connection->calls.at(1).args.at(0).toMap().value(QStringLiteral("message")).toString(),
                 QStringLiteral("ok"));
        report(QStringLiteral("@grant#ali"), false);
        // The whole text is returned for the input to keep, and the count of calls below stays at
        // two.
        QCOMPARE(ChatModel::getInstance()->sendMsg(QStringLiteral("kept")), QStringLiteral("kept"));
        QCOMPARE(m_connection->calls.size(), 2);
    }

    void aRefusedMessageIsToldAndGivenBack()
    {
        start(QStringLiteral("live"));
        ChatControl control;
        ChatModel *chat = ChatModel::getInstance();
        QSignalSpy givenBack(chat, &ChatModel::messageGivenBack);
        QSignalSpy notice(chat, &ChatModel::sendNoticeChanged);
        // An empty return clears the input at once, before the server has answered; the text has
        // to come back if the message is refused.
        QCOMPARE(chat->sendMsg(QStringLiteral("too late")), QString());
        QCOMPARE(chat->sendMsg(QStringLiteral("taken")), QString());
        QCOMPARE(m_connection->calls.size(), 2);
        // The second call is answered first, so a model that mixed up its pending messages would
        // give back the wrong text later.
        m_connection->answer(1, 7.0);
        QCOMPARE(givenBack.size(), 0);
        QVERIFY(chat->sendNotice().isEmpty());
        // Now the first call fails, although a later message has already been accepted.
        m_connection->fail(0, QVariantMap{{QStringLiteral("code"), QStringLiteral("NetConnection.Call.Failed")},
                                          {QStringLiteral("description"), QStringLiteral("chat withdrawn")}});
        QCOMPARE(givenBack.size(), 1);
        QCOMPARE(givenBack.at(0).at(0).toString(), QStringLiteral("too late"));
        QCOMPARE(chat->sendNotice(), chat->mLang()->SEND_REFUSED());
        QVERIFY(!chat->sendNotice().isEmpty());
        // The next message that goes out clears the notice.
        chat->sendMsg(QStringLiteral("again"));
        QVERIFY(chat->sendNotice().isEmpty());
        // Set once by the refusal and cleared once by the next send; the accepted message in
        // between must not signal a change.
        QCOMPARE(notice.size(), 2);
    }

    void aGrantBeforeTheViewExistsIsQueued()
    {
        start(QStringLiteral("live"), UserRole::TEACHER);
        // The granting user is made the owner before the command runs.
        GlobalModel::getInstance()->makeOwner(QStringLiteral("ali"));
        ChatModel::getInstance(); // no view: no writer was made yet
        GrantUserCommand command;
        GrantUserEvent event(QStringLiteral("sara"), 0, 0, 0, 0, -1, 0);
        command.execute(event);
        // By now the model has a writer, and the grant made without a view has to be waiting in
        // its queue.
        ChatSharedPropertyManager *writer = ChatModel::getInstance()->mSharedPropertyManager();
        QCOMPARE(writer->transientEventQ().size(), 1);
        // The key is written without the "@" that the reports in the tests above carry.
        QCOMPARE(writer->transientEventQ().at(0).key(), QStringLiteral("grant#sara"));
        QCOMPARE(writer->transientEventQ().at(0).value(), QVariant(false));
        // The grant belongs in the transient queue alone; a second copy here would write it twice.
        QVERIFY(writer->persistentEventQ().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_ChatModel)
#include "tst_ChatModel.moc"
