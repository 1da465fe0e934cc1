/*
 * Shows the chat and note panels in a window and feeds them by handing events straight to their
 * loaders, so no server takes part. start sets the runtime text, mode, user and session before any
 * panel is requested, then place puts a panel in the window and announces its area as connected.
 * Chat timing runs on a fake scheduler that moves only when a test advances it. Much of what is
 * set up is process-wide state, so cleanup has to release the singletons and put the globals back
 * between tests.
 */
#include "chat/eventmanager/ChatEventLoader.h"
#include "chat/model/ChatModel.h"
#include "chat/vo/ChatMessage.h"
#include "core/eventmanager/BaseModuleEvent.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/framework/CommandDispatcher.h"
#include "core/model/GlobalModel.h"
#include "core/platform/RuntimeInfo.h"
#include "core/util/Singletons.h"
#include "core/view/QmlViewFactory.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"
#include "live/connection/model/GrantTargets.h"
#include "note/control/NoteControl.h"
#include "note/eventmanager/NoteEventLoader.h"
#include "note/model/NoteModel.h"
#include "playback/model/PlaybackModel.h"
#include "shell/QmlPlugins.h"
#include "support/FakeMediaConnection.h"
#include "support/FakeScheduler.h"
#include "support/ShellQmlFixture.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

// Joins the pieces without adding any white space, so a test can compare a stored note with the
// result character by character.
QString flow(const QString &body)
{
    return QStringLiteral("<TextFlow version=\"3.0.0\" whiteSpaceCollapse=\"preserve\" "
                          "xmlns=\"http://ns.adobe.com/textLayout/2008\">") +
           body + QStringLiteral("</TextFlow>");
}

// Builds a chat record as the loader receives it. The minute is the index padded to two digits, so
// index 2 gives "10:02"; index and role are doubles.
QVariantMap message(const QString &from, const QString &text, int index, int role)
{
    return {{QStringLiteral("fromUser"), from},
            {QStringLiteral("message"), text},
            {QStringLiteral("time"), QStringLiteral("10:%1").arg(index, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("index"), double(index)},
            {QStringLiteral("role"), double(role)}};
}

// The flag is set before the event goes out, so a listener that asks the area whether it is
// connected already gets true.
void connectArea(BaseModule *area)
{
    area->setConnected(true);
    BaseModuleEvent connected(BaseModuleEvent::CONNECT);
    area->dispatchEvent(connected);
}

} // namespace

/// The chat and note panels on screen, in Persian, over a fake media server.
class tst_ChatNotePanels : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    std::unique_ptr<FakeMediaConnection> m_connection;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QmlViewFactory> m_views;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<User> m_user;
    std::unique_ptr<ClassSession> m_session;
    std::unique_ptr<NoteControl> m_noteControl;

    // Everything the panels may read, such as mode, user, session and ownership, is in place
    // before the first panel is requested. Tests must therefore call this before place.
    void start(const QString &runtime, int role, QSize size, const QString &mode = QStringLiteral("live"))
    {
        RuntimeInfo::setVersionText(runtime);
        GlobalModel::setInitParams({{QStringLiteral("mode"), mode}});
        m_user = std::make_unique<User>();
        m_user->setUsername(QStringLiteral("sara"));
        m_user->setRole(role);
        // The global model gets raw pointers to the user and the session, while this object owns
        // them. Both must stay alive until the singletons are released.
        GlobalModel::getInstance()->setCurrentUser(m_user.get());
        m_session = std::make_unique<ClassSession>();
        m_session->setCourseCode(QStringLiteral("MTH201"));
        m_session->setGroupNo(3);
        GlobalModel::getInstance()->setSession(m_session.get());
        // The name has to match the username set above, or the teacher would not be the owner of
        // the class.
        if (role == UserRole::TEACHER)
            GlobalModel::getInstance()->makeOwner(QStringLiteral("sara"));
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_views = std::make_unique<QmlViewFactory>(m_engine.get());
        ViewFactory::install(m_views.get());
        // Only the note gets its controller; the chat is driven through its model and loader
        // alone.
        m_noteControl = std::make_unique<NoteControl>();
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(size);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // The rectangle is in window coordinates, as the parent is the content item. The connection is
    // announced last, when the panel already has its parent and size.
    void place(BaseModuleViewer *view, QRectF rect)
    {
        view->setParentItem(m_window->contentItem());
        view->setPosition(rect.topLeft());
        view->setSize(rect.size());
        connectArea(view->module());
    }

    // Feeds four messages in the order 1, 2, 0, 3, so a list that merely appended them would not
    // start with index 0. They mix Persian and Latin text, three roles and one text that looks
    // like markup.
    void fillChat()
    {
        ChatEventLoader *loader = ChatModel::getInstance()->loader();
        const QList<QVariantMap> messages{
            message(QStringLiteral("student1"), QString::fromUtf8("سلام استاد، صفحهٔ ۴۲ را دیدید؟"), 1, 1),
            message(QStringLiteral("sara"), QString::fromUtf8("بله، تمرین 3 و exercise 4 برای جلسهٔ بعد"), 2, 2),
            message(QStringLiteral("student2"), QStringLiteral("<b>not bold</b> & 100% ok"), 0, 1),
            message(QStringLiteral("admin"), QString::fromUtf8("کلاس ساعت ۱۰:۳۰ تمام می‌شود"), 3,
                    3)};
        // The key repeats the index held in the record: 0.0 becomes "message#0".
        for (const QVariantMap &m : messages)
            loader->handleEvent(OzoEvent().initByKey(
                QStringLiteral("message#") + QString::number(m.value(QStringLiteral("index")).toInt()), m));
        // Time stands still until it is advanced, so chat work due within the live window runs
        // here with no real waiting.
        m_scheduler->advance(ChatModel::kLiveWindowMs);
    }

private Q_SLOTS:
    void init()
    {
        // The fakes are set up before any model or panel is requested, so these can find them from
        // the start.
        m_scheduler = std::make_unique<FakeScheduler>();
        m_connection = std::make_unique<FakeMediaConnection>();
        m_connection->install();
    }
    void cleanup()
    {
        // The window goes first, and the singletons are released while the user, the session and
        // the fakes they may point to still exist.
        m_window.reset();
        Singletons::releaseAll();
        m_noteControl.reset();
        GrantTargets::clear();
        // Uninstalled before the factory is destroyed, and the factory goes before the engine it
        // was built on.
        ViewFactory::install(nullptr);
        m_views.reset();
        m_engine.reset();
        m_connection.reset();
        m_scheduler.reset();
        m_user.reset();
        m_session.reset();
        // The version text and the parameters are static and would otherwise carry over into the
        // next test.
        RuntimeInfo::setVersionText(QString());
        GlobalModel::setInitParams({});
    }

    // Checks the teacher's desktop layout: the order of messages, mirroring, and the formatting
    // bar that comes and goes with the editor's focus.
    void desktopPanelsInPersian()
    {
        start(QString(), UserRole::TEACHER, QSize(760, 480));
        place(NoteModel::getInstance()->view(), QRectF(0, 0, 380, 480));
        place(ChatModel::getInstance()->view(), QRectF(380, 0, 380, 480));
        fillChat();
        QCOMPARE(ChatModel::getInstance()->messages()->count(), 4);
        // The note mixes both directions with bold, size, colour, underline, italic and a font
        // family, so that the screenshot shows each of them.
        NoteModel::getInstance()->loader()->handleEvent(OzoEvent().initByKey(
            QStringLiteral("note_changed#"),
            flow(QString::fromUtf8(
                "<p direction=\"rtl\" textAlign=\"right\"><span fontWeight=\"bold\" fontSize=\"16\">یادداشت جلسهٔ "
                "سوم</span></p>"
                "<p direction=\"rtl\" textAlign=\"right\"><span>تمرین‌ها: </span><span color=\"#C62828\" "
                "textDecoration=\"underline\">۱ تا ۵</span><span> و </span><span fontStyle=\"italic\">problem "
                "6</span></p>"
                "<p direction=\"ltr\" textAlign=\"left\"><span fontFamily=\"DejaVu Sans\">Deadline: "
                "1405-01-20</span></p>"))));
        QCOMPARE(NoteModel::getInstance()->view()->state(), QStringLiteral("publisherState"));
        auto *area = findItem(NoteModel::getInstance()->view(), QStringLiteral("richTextArea"));
        QVERIFY(area);
        QTRY_VERIFY(area->property("text").toString().contains(QString::fromUtf8("یادداشت جلسهٔ سوم")));
        // The bar is expected only once the editor has focus, so the focus has to be given before
        // the bar is looked up.
        area->forceActiveFocus();
        QTRY_VERIFY(findItem(NoteModel::getInstance()->view(), QStringLiteral("rteBarProper")));
        QVERIFY(waitForNextFrame(m_window.get()));
        // In Persian the sender stands at the right of his row, and the bubble's tail points to him.
        QQuickItem *bubble = findItem(ChatModel::getInstance()->view(), QStringLiteral("msgContainer"));
        QVERIFY(bubble);
        QTRY_VERIFY(bubble->property("mirrored").toBool());
        QQuickItem *sender = findItem(ChatModel::getInstance()->view(), QStringLiteral("chatSender"));
        // The two items may have different parents, so their left edges are compared in scene
        // coordinates and not by their own x.
        QVERIFY(sender->mapToScene(QPointF(0, 0)).x() > bubble->mapToScene(QPointF(0, 0)).x());
        saveArtifact(m_window.get(), QStringLiteral("chat-note-desktop-fa.png"));
        auto *editor = findItem(NoteModel::getInstance()->view(), QStringLiteral("noteEditor"));
        QVERIFY(editor->property("focused").toBool());
        // Taken while the bar is showing. The panel is 480 high, so without the bar the editor
        // should reach 480 - 35 = 445, which must be more than this value.
        const qreal focusedHeight = editor->height();
        // Focus leaving for the chat's input, with the pointer elsewhere, hides the bar.
        findItem(ChatModel::getInstance()->view(), QStringLiteral("msgText"))->forceActiveFocus();
        QTRY_VERIFY(!editor->property("focused").toBool());
        // The bar stays in the item tree and is only hidden, so it is still found by name and its
        // visibility is what tells.
        QVERIFY(!findItem(NoteModel::getInstance()->view(), QStringLiteral("rteBarProper"))->isVisible());
        // The editor takes the bar's height back: the panel less 35 pixels.
        QTRY_COMPARE(editor->height(), NoteModel::getInstance()->view()->height() - 35);
        QVERIFY(focusedHeight < editor->height());
        // A message that looks like markup is shown as typed.
        QCOMPARE(ChatModel::getInstance()->messages()->at(0)->message(), QStringLiteral("<b>not bold</b> & 100% ok"));
    }

    // Uses a teacher on purpose: he could write in live mode, yet in playback the chat input is
    // hidden and the note takes the viewer state.
    void playbackShowsTheReplayOnly()
    {
        start(QString(), UserRole::TEACHER, QSize(760, 480), QStringLiteral("playback"));
        place(NoteModel::getInstance()->view(), QRectF(0, 0, 380, 480));
        place(ChatModel::getInstance()->view(), QRectF(380, 0, 380, 480));
        QCOMPARE(ChatModel::getInstance()->view()->state(), QStringLiteral("playback"));
        QVERIFY(!findItem(ChatModel::getInstance()->view(), QStringLiteral("chatInputRow"))->isVisible());
        QCOMPARE(NoteModel::getInstance()->view()->state(), QStringLiteral("subscriberState"));
        NoteModel::getInstance()->loader()->handleEvent(
            OzoEvent().initByKey(QStringLiteral("note_changed#"),
                                 flow(QString::fromUtf8("<p><span>ضبط شده</span></p>"))),
            5000);
        auto *viewer = findItem(NoteModel::getInstance()->view(), QStringLiteral("textViewer"));
        QTRY_VERIFY(viewer->property("text").toString().contains(QString::fromUtf8("ضبط شده")));
        // Seeking backwards empties the viewer before the replay.
        NoteModel::getInstance()->loader()->reset();
        // The same viewer item is polled after the reset, so its text has to change in place.
        QTRY_VERIFY(!viewer->property("text").toString().contains(QString::fromUtf8("ضبط شده")));
    }

    // Covers the phone path, where the note's own area is read-only and an edit made as plain text
    // has to be merged back into the formatted note.
    void phoneRowsAndThePopUp()
    {
        start(QStringLiteral("AND 13"), UserRole::STUDENT, QSize(360, 640));
        place(ChatModel::getInstance()->view(), QRectF(0, 0, 360, 300));
        place(NoteModel::getInstance()->view(), QRectF(0, 300, 360, 340));
        fillChat();
        // A student has no write access through ownership, so he is granted it first; the name in
        // the key must be the username given in start.
        NoteModel::getInstance()->loader()->handleEvent(OzoEvent().initByKey(QStringLiteral("@GRANT#sara"), true));
        NoteModel::getInstance()->loader()->handleEvent(OzoEvent().initByKey(
            QStringLiteral("note_changed#"),
            flow(QString::fromUtf8(
                "<p direction=\"rtl\"><span fontWeight=\"bold\">سلام</span><span> دنیا ۱۲</span></p>"))));
        auto *area = findItem(NoteModel::getInstance()->view(), QStringLiteral("richTextArea"));
        QVERIFY(area);
        QVERIFY(area->property("readOnly").toBool()); // phones type in the pop-up
        // A tap opens the pop-up with the note's plain text; an edit there keeps the bold word.
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, area->mapToScene(QPointF(20, 10)).toPoint());
        // The pop-up appears some time after the tap, so the pointer is assigned inside the polled
        // condition. The search starts at the content item because the pop-up need not lie inside
        // the note panel.
        QQuickItem *ta = nullptr;
        QTRY_VERIFY((ta = findItem(m_window->contentItem(), QStringLiteral("myTA"))) != nullptr);
        // The pop-up shows the two spans joined: the bold word and the plain rest become one
        // unformatted line.
        QCOMPARE(ta->property("text").toString(), QString::fromUtf8("سلام دنیا ۱۲"));
        ta->setProperty("text", QString::fromUtf8("سلام دنیا ۱۲3"));
        // The added 3 stands at the end, so it joins the second span, while the first keeps its
        // bold attribute. Comparing the whole string also shows that the paragraph's direction
        // survived.
        QTRY_COMPARE(NoteModel::getInstance()->note(),
                     flow(QString::fromUtf8(
                         "<p direction=\"rtl\"><span fontWeight=\"bold\">سلام</span><span> دنیا ۱۲3</span></p>")));
        QVERIFY(waitForNextFrame(m_window.get()));
        saveArtifact(m_window.get(), QStringLiteral("chat-note-phone-popup-fa.png"));
    }
};

QTEST_MAIN(tst_ChatNotePanels)
#include "tst_ChatNotePanels.moc"
