/*
 * Drives the real chat and note views in an offscreen-sized window while a local server carries
 * their traffic, and checks both ends of each exchange. joinAs builds the QML engine, view
 * factory, controllers and window in that order, then waits until both models report a connection.
 * The peers join through join and open, write shared-object keys or call the server, and keep the
 * events they receive, which valuesOf turns into a list to compare. Results arrive through the
 * event loop, so nearly every step polls with a time limit instead of reading once. cleanup has to
 * take the objects down in its own order, because raw pointers run between them.
 */
#include "chat/control/ChatControl.h"
#include "chat/model/ChatModel.h"
#include "chat/vo/ChatMessage.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/model/GlobalModel.h"
#include "core/seams/MediaConnectionProvider.h"
#include "core/view/QmlViewFactory.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "note/control/NoteControl.h"
#include "note/model/NoteModel.h"
#include "shell/QmlPlugins.h"
#include "support/ClassJoinFixture.h"
#include "support/FakeClassClient.h"
#include "support/LocalClassServer.h"
#include "support/ServerAnswer.h"
#include "support/ShellQmlFixture.h"
#include "widget/model/RichTextMarkup.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

using ozo::rtmp::SharedObjectEvent;

namespace {

// Used in two ways: as the prefix of shared-object names, and on its own as the session argument
// of the connect, registerSharedObject and sendMessage calls. The two uses must agree, or a peer
// would end up in another class than the client under test.
const QString kSession = QStringLiteral("PHY101_1_1402-07-08-10-00");
// An upper limit for one wait, not a delay: the polling helpers return as soon as their condition
// holds.
constexpr int kWaitMs = 15000;

// Builds the full shared-object name of an area, so "chat" gives "PHY101_1_1402-07-08-10-00_chat".
QString object(const QString &area)
{
    return kSession + QLatin1Char('_') + area;
}

// Wraps paragraphs in the root element of a note. The body goes in without escaping, so the caller
// must pass well-formed markup.
QString flow(const QString &body)
{
    return QStringLiteral("<TextFlow version=\"3.0.0\" whiteSpaceCollapse=\"preserve\" "
                          "xmlns=\"http://ns.adobe.com/textLayout/2008\">") +
           body + QStringLiteral("</TextFlow>");
}

// Walks the visual tree depth first, with an item placed before its children, so the first match
// is the earliest in child order. A null root gives an empty list.
QList<QQuickItem *> findAll(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    if (!root)
        return found;
    if (root->objectName() == name)
        found << root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children)
        found << findAll(child, name);
    return found;
}

// Connects a peer and runs the event loop until the attempt ends. False means either a timeout or
// a refused connection; the result is read only after connectDone, since && stops at a failed
// wait.
bool join(FakeClassClient &c, LocalClassServer &server, const QString &user)
{
    c.connectTo(server.url(QStringLiteral("rtmp")),
                FakeClassClient::connectArguments(user, kSession, 1, false, server.loginToken(user)));
    return QTest::qWaitFor([&] { return c.connectDone(); }, kWaitMs) &&
           c.result() == ozo::rtmp::RtmpClient::ConnectResult::Success;
}

// Registers the object with a server call, then uses it, and returns true only after the
// UseSuccess event. Call it after join, and before writing to the object or reading its values
// through this peer.
bool open(FakeClassClient &c, const QString &name)
{
    const auto reg = c.call(QStringLiteral("registerSharedObject"), {kSession, name, true});
    // A call that was answered with an error fails here too, so use is not attempted on an object
    // the server did not register.
    if (!QTest::qWaitFor([&] { return reg->answered; }, kWaitMs) || !reg->ok)
        return false;
    c.use(name, true);
    return QTest::qWaitFor(
        [&] {
            // The list is kept in a local so that begin and end belong to the same container.
            const auto events = c.eventsOf(name);
            return std::any_of(events.begin(), events.end(),
                               [](const SharedObjectEvent &e) { return e.type == SharedObjectEvent::UseSuccess; });
        },
        kWaitMs);
}

/// The values a peer saw for one key of an object, in order.
QVariantList valuesOf(const FakeClassClient &c, const QString &name, const QString &key)
{
    QVariantList values;
    for (const SharedObjectEvent &e : c.eventsOf(name)) {
        // Change reports a value written by someone else and Success confirms the peer's own
        // write, so both count as values seen. Other event types are left out even if they carry
        // the key.
        if (e.key == key && (e.type == SharedObjectEvent::Change || e.type == SharedObjectEvent::Success))
            values << e.value;
    }
    return values;
}

// The argument of a sendMessage call. The sender is whatever the caller passes, which lets a test
// claim another user's name; toUser and time stay null. Numbers are doubles, as AMF numbers are.
QVariantMap record(const QString &from, const QString &text)
{
    return {{QStringLiteral("fromUser"), from}, {QStringLiteral("toUser"), QVariant()},
            {QStringLiteral("message"), text},  {QStringLiteral("time"), QVariant()},
            {QStringLiteral("index"), 0.0},     {QStringLiteral("role"), 2.0}};
}

} // namespace

/// The chat and the note of one client in this process against the local class server, with the
/// other participants as plain protocol peers.
class tst_ChatAndNoteLive : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClassJoinFixture> m_class;
    // m_views gets a raw pointer to this engine, so the engine must outlive the factory.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QmlViewFactory> m_views;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<ChatControl> m_chat;
    std::unique_ptr<NoteControl> m_note;

    /// This process joins the running class as the user, with the chat and the note on screen.
    bool joinAs(const QString &username)
    {
        // Failures are returned rather than checked here, because a QVERIFY in a helper would
        // leave only the helper. The calling test can then stop and print the server's log.
        if (!m_class->startServer())
            return false;
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_views = std::make_unique<QmlViewFactory>(m_engine.get());
        // Only a raw pointer is installed and m_views keeps the ownership, so the factory has to
        // be uninstalled before it is destroyed.
        ViewFactory::install(m_views.get());
        m_class->fakeShellViews = false;
        // Both controllers are created before the join, so they already exist for whatever joining
        // sets off.
        m_chat = std::make_unique<ChatControl>();
        m_note = std::make_unique<NoteControl>();
        if (!m_class->join(username, kWaitMs))
            return false;
        m_class->startGlobal();
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(720, 520);
        BaseModuleViewer *chat = ChatModel::getInstance()->view();
        BaseModuleViewer *note = NoteModel::getInstance()->view();
        if (!chat || !note)
            return false;
        // Items are drawn only below a window's content item. This sets the visual parent alone
        // and does not hand ownership to the window.
        chat->setParentItem(m_window->contentItem());
        note->setParentItem(m_window->contentItem());
        // The 720 pixel window is split in two: the note covers x from 0 to 360 and the chat from
        // 360 to 720, both at the full height of 520.
        note->setPosition(QPointF(0, 0));
        note->setSize(QSizeF(360, 520));
        chat->setPosition(QPointF(360, 0));
        chat->setSize(QSizeF(360, 520));
        m_window->show();
        // Exposure comes first because key events and screenshots need a window that is really
        // shown. The two connections are then awaited together.
        return QTest::qWaitForWindowExposed(m_window.get()) &&
               QTest::qWaitFor(
                   [] { return ChatModel::getInstance()->connected() && NoteModel::getInstance()->connected(); },
                   kWaitMs);
    }

    QQuickItem *chatView() const { return ChatModel::getInstance()->view(); }
    QQuickItem *noteView() const { return NoteModel::getInstance()->view(); }

    // Gives one "sender:text" entry per message in the model's order, so a single list comparison
    // checks senders, texts, order and count.
    QStringList shownSenders() const
    {
        QStringList senders;
        for (const ChatMessage *m : ChatModel::getInstance()->messages()->messages())
            senders << m->fromUser() + QLatin1Char(':') + m->message();
        return senders;
    }

private Q_SLOTS:
    // Qt Test runs init before and cleanup after each test function, so every test gets a fixture
    // of its own.
    void init() { m_class = std::make_unique<ClassJoinFixture>(); }
    void cleanup()
    {
        // Every area's view goes before the window that shows them, and the window draws once
        // more, so that it cleans their scene-graph nodes and textures up. The controllers leave
        // the dispatcher before the singletons go.
        m_chat.reset();
        m_note.reset();
        m_class.reset();
        // The window can be missing, since joinAs may return before creating it and cleanup runs
        // after a failed test as well.
        if (m_window)
            m_window->grabWindow();
        m_window.reset();
        // Uninstalling before m_views goes means no pointer to a destroyed factory stays behind.
        // The engine goes last because the factory was built on it.
        ViewFactory::install(nullptr);
        m_views.reset();
        m_engine.reset();
    }

    // Follows one student through sending, a forged sender, a refused message, a note from the
    // teacher and changes of grants. The steps build on each other: the message counts and the
    // input's state carry over from one to the next.
    void aStudentChatsAndReadsTheNote()
    {
        QVERIFY2(joinAs(QStringLiteral("student1")), qPrintable(m_class->errorString() + m_class->server()->log()));
        FakeClassClient teacher;
        FakeClassClient other;
        QVERIFY(join(teacher, *m_class->server(), QStringLiteral("teacher")));
        QVERIFY(join(other, *m_class->server(), QStringLiteral("student2")));
        QVERIFY(open(teacher, object(QStringLiteral("global"))));
        // No real teacher client runs here, so the peer writes the owner entry itself.
        teacher.write(object(QStringLiteral("global")), QStringLiteral("owner#teacher"), true);
        // Each peer opens just the objects it writes to or is checked on, and does so before the
        // student types, so that it is already listening.
        QVERIFY(open(teacher, object(QStringLiteral("chat"))));
        QVERIFY(open(teacher, object(QStringLiteral("note"))));
        QVERIFY(open(other, object(QStringLiteral("chat"))));

        // The student types and presses Enter; the teacher and the other student see it once,
        // with the sender the server stamped.
        auto *input = findItem(chatView(), QStringLiteral("msgText"));
        QVERIFY(input && input->isEnabled());
        // Mixes Persian, Latin letters and both kinds of digits; the exact comparisons further
        // down show that the text survives the round trip unchanged.
        const QString text = QString::fromUtf8("سلام استاد، hello 123 ۴۵۶");
        // The text is set as a property, and only Return goes in as a key event. That event
        // reaches the item with active focus, hence the focus call before it.
        input->setProperty("text", text);
        input->forceActiveFocus();
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(valuesOf(teacher, object(QStringLiteral("chat")), QStringLiteral("message#0")).size(),
                                  1, kWaitMs);
        QCOMPARE(input->property("text").toString(), QString());
        // Another student forges the teacher's name.
        const auto forged =
            other.call(QStringLiteral("sendMessage"),
                       {record(QStringLiteral("teacher"), QStringLiteral("I am the teacher")), kSession});
        // Only an answer is awaited, whatever it says. What counts is the name the message is
        // shown under, and that is student2, not the teacher in the record.
        QVERIFY(QTest::qWaitFor([&] { return forged->answered; }, kWaitMs));
        QTRY_COMPARE_WITH_TIMEOUT(shownSenders().size(), 2, kWaitMs);
        QCOMPARE(shownSenders(),
                 (QStringList{QStringLiteral("student1:") + text, QStringLiteral("student2:I am the teacher")}));
        for (FakeClassClient *peer : {&teacher, &other}) {
            const QVariantList first = valuesOf(*peer, object(QStringLiteral("chat")), QStringLiteral("message#0"));
            // Checked again after a later message has gone through the server, so a second copy of
            // the first one that arrived late would show up here.
            QCOMPARE(first.size(), 1);
            QCOMPARE(first.at(0).toMap().value(QStringLiteral("fromUser")).toString(), QStringLiteral("student1"));
            QCOMPARE(first.at(0).toMap().value(QStringLiteral("message")).toString(), text);
        }
        // Typed text is shown as text, never as markup.
        const auto bubbles = findAll(chatView(), QStringLiteral("txtChat"));
        QVERIFY(!bubbles.isEmpty());
        QCOMPARE(bubbles.first()->property("textFormat").toInt(), int(Qt::PlainText));

        // A message the server refuses (longer than it keeps) is told, and its text comes back.
        const QString tooLong(10001, QLatin1Char('x'));
        input->setProperty("text", tooLong);
        QVERIFY(QMetaObject::invokeMethod(findItem(chatView(), QStringLiteral("sendButton")), "clicked"));
        // The input empties at once on sending, before the server has answered; the text returns
        // only with the refusal, which is why the next comparison polls.
        QCOMPARE(input->property("text").toString(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(input->property("text").toString(), tooLong, kWaitMs);
        auto *notice = findItem(chatView(), QStringLiteral("sendNotice"));
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->property("text").toString(), ChatModel::getInstance()->mLang()->SEND_REFUSED());
        saveArtifact(m_window.get(), QStringLiteral("chat-refused-fa.png"));
        // The refused text must not have been added to the list, so the two earlier messages are
        // still all there is.
        QCOMPARE(shownSenders().size(), 2);
        input->setProperty("text", QString());

        // The teacher's note reaches the student's viewer, reduced to the whitelist.
        const QString note = flow(
            QString::fromUtf8("<p direction=\"rtl\"><span fontWeight=\"bold\" fontSize=\"16\">یادداشت جلسه ۳</span></p>"
                              "<p direction=\"ltr\"><span color=\"#C62828\">Homework: page 42</span><img "
                              "source=\"http://x/y.png\"/></p>"));
        teacher.write(object(QStringLiteral("note")), QStringLiteral("note_changed#"), note);
        // The expected value comes from the same sanitize function, so this pins that the model
        // holds the reduced note, not which elements the whitelist lets through.
        QTRY_COMPARE_WITH_TIMEOUT(NoteModel::getInstance()->note(), RichTextMarkup::sanitize(note), kWaitMs);
        QCOMPARE(noteView()->state(), QStringLiteral("subscriberState"));
        QTRY_VERIFY(findItem(noteView(), QStringLiteral("textViewer"))
                        ->property("text")
                        .toString()
                        .contains(QString::fromUtf8("یادداشت جلسه ۳")));
        saveArtifact(m_window.get(), QStringLiteral("chat-note-student-fa.png"));

        // A withdrawn chat grant disables the student's input; a note grant lets him edit.
        teacher.write(object(QStringLiteral("chat")), QStringLiteral("@grant#student1"), false);
        // The grant key ends in the user name and its value is the switch: false withdraws, true
        // gives. The chat key is written in lower case and the note key in capitals, so they are
        // not interchangeable.
        QTRY_VERIFY_WITH_TIMEOUT(!input->isEnabled(), kWaitMs);
        QVERIFY(!ChatModel::getInstance()->hasPermission());
        teacher.write(object(QStringLiteral("note")), QStringLiteral("@GRANT#student1"), true);
        QTRY_COMPARE_WITH_TIMEOUT(noteView()->state(), QStringLiteral("publisherState"), kWaitMs);
        // Moving to publisherState must bring the existing note into the editor, not start an
        // empty one.
        auto *editorArea = findItem(noteView(), QStringLiteral("richTextArea"));
        QVERIFY(editorArea);
        QVERIFY(editorArea->property("text").toString().contains(QStringLiteral("Homework")));
    }

    // Types as the teacher and watches the note from a student peer. The caret checks matter
    // because the teacher's own writes come back to him and could reset the text under his cursor.
    void theTeacherEditsTheNoteAndKeepsHisCaret()
    {
        QVERIFY2(joinAs(QStringLiteral("teacher")), qPrintable(m_class->errorString() + m_class->server()->log()));
        FakeClassClient student;
        QVERIFY(join(student, *m_class->server(), QStringLiteral("student1")));
        // The student opens the note before any typing, so the values recorded for him cover the
        // keystrokes.
        QVERIFY(open(student, object(QStringLiteral("note"))));
        QVERIFY(open(student, object(QStringLiteral("chat"))));
        // On the global object's first report the teacher made himself a host.
        QTRY_VERIFY_WITH_TIMEOUT(NoteModel::getInstance()->hasPermission(), kWaitMs);
        QCOMPARE(noteView()->state(), QStringLiteral("publisherState"));

        auto *area = findItem(noteView(), QStringLiteral("richTextArea"));
        QVERIFY(area);
        area->forceActiveFocus();
        // Active focus also depends on the window becoming active, which may happen a little
        // later, so it is polled.
        QTRY_VERIFY(area->hasActiveFocus());
        // The formatting bar moved into the panel's container while the editor has the focus.
        QTRY_VERIFY(findItem(findItem(noteView(), QStringLiteral("noteBarContainer")), QStringLiteral("rteBarProper")));
        for (const QChar c : QStringLiteral("Quilo 1405"))
            QTest::keyClick(m_window.get(), c.toLatin1());
        // "Quilo 1405" has ten characters, so the caret must stand at 10 after typing them.
        const int caret = area->property("cursorPosition").toInt();
        QCOMPARE(caret, 10);
        // Every keystroke wrote the whole note; the student sees the last one.
        QTRY_VERIFY_WITH_TIMEOUT(
            !valuesOf(student, object(QStringLiteral("note")), QStringLiteral("note_changed#")).isEmpty() &&
                valuesOf(student, object(QStringLiteral("note")), QStringLiteral("note_changed#"))
                    .last()
                    .toString()
                    .contains(QStringLiteral("Quilo 1405")),
            kWaitMs);
        // The echo of the teacher's own writes leaves his caret where it is.
        QTRY_COMPARE_WITH_TIMEOUT(
            NoteModel::getInstance()->note(),
            valuesOf(student, object(QStringLiteral("note")), QStringLiteral("note_changed#")).last().toString(),
            kWaitMs);
        // Every echo has come once the server has answered a call made after the last write.
        QVERIFY(serverAnswersACall(MediaConnectionProvider::current(), kWaitMs));
        // Read only after all echoes are in; an earlier check could pass while one that moves the
        // caret was still on its way.
        QCOMPARE(area->property("cursorPosition").toInt(), caret);

        // Bold through the bar on a selection, then a Persian line.
        area->setProperty("selectionStart", 0);
        // Positions 0 to 5 cover "Quilo" without the following space, which is exactly the text
        // expected inside the bold span.
        QMetaObject::invokeMethod(area, "select", Q_ARG(int, 0), Q_ARG(int, 5));
        auto *bold = findItem(noteView(), QStringLiteral("boldBtn"));
        QVERIFY(bold);
        QMetaObject::invokeMethod(bold, "clicked");
        // last needs a non-empty list, which the wait after the typing has already established.
        // Polling until the bold span appears passes over the earlier, unformatted versions.
        QTRY_VERIFY_WITH_TIMEOUT(valuesOf(student, object(QStringLiteral("note")), QStringLiteral("note_changed#"))
                                     .last()
                                     .toString()
                                     .contains(QStringLiteral("<span fontWeight=\"bold\">Quilo</span>")),
                                 kWaitMs);
        // Using the bar must leave the focus in the editor, because the keys sent next go to the
        // focused item.
        QVERIFY(area->hasActiveFocus());
        // A Persian line with digits after it.
        QMetaObject::invokeMethod(area, "deselect");
        // Position 10 is the end of the typed line, so Return opens a new paragraph after it and
        // does not split the text.
        area->setProperty("cursorPosition", 10);
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        // One key press carries the whole line as its text, since these letters have no matching
        // Qt key for keyClick. sendEvent delivers it before returning, so the event can live on
        // the stack.
        QKeyEvent persian(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("تکلیف: صفحه ۴۲"));
        QCoreApplication::sendEvent(m_window.get(), &persian);
        QTRY_VERIFY_WITH_TIMEOUT(valuesOf(student, object(QStringLiteral("note")), QStringLiteral("note_changed#"))
                                     .last()
                                     .toString()
                                     .contains(QString::fromUtf8("تکلیف: صفحه ۴۲")),
                                 kWaitMs);

        // The teacher's chat message is drawn in his blue bubble.
        QVERIFY(ChatModel::getInstance()->hasPermission());
        // Sends through the model, without the input field, and passes only the text. The role
        // checked below therefore has to be filled in along the way.
        ChatModel::getInstance()->sendMsg(QString::fromUtf8("جلسه امروز: فصل ۳ و chapter 4"));
        QTRY_COMPARE_WITH_TIMEOUT(ChatModel::getInstance()->messages()->count(), 1, kWaitMs);
        QCOMPARE(ChatModel::getInstance()->messages()->at(0)->role(), 2);
        // Waits for a drawn frame, so that the screenshot includes the new bubble.
        QVERIFY(waitForNextFrame(m_window.get()));
        saveArtifact(m_window.get(), QStringLiteral("chat-note-teacher-fa.png"));
    }
};

// Generates a main that creates the application and runs the private slots as tests. The moc
// include below it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_ChatAndNoteLive)
#include "tst_ChatAndNoteLive.moc"
