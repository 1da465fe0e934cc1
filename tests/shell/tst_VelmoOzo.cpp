/*
 * Drives the whole shell in a real QML window with no server behind it. The cases build the app
 * with start(), then play the server's part by setting flags and statuses on the connection model
 * and dispatching connect events to the areas. Results are read from the item tree, from scene
 * positions and from recorded events. The models are singletons shared by the whole process, so
 * cleanup() has to release them between cases.
 */
#include "core/eventmanager/BaseModuleEvent.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/eventmanager/GlobalSharedPropertyManager.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"
#include "live/connection/assets/IConnectionAssets.h"
#include "live/connection/lang/IConnectionLanguage.h"
#include "live/connection/model/ConnectionStatus.h"
#include "live/dataaccess/events/GetSessionEvent.h"
#include "live/dataaccess/hooks/RunningSessionsPresenter.h"
#include "media/model/MediaModel.h"
#include "shell/QmlPlugins.h"
#include "shell/VelmoOzo.h"
#include "shell/events/GetConfigurationEvent.h"
#include "shell/layout/MediaFrame.h"
#include "shell/layout/PresentationLayout.h"
#include "support/FakeScheduler.h"
#include "support/ShellFixture.h"
#include "support/ShellQmlFixture.h"

#include <QPointer>
#include <QQmlEngine>
#include <QtTest>
#include <memory>

namespace {

// The folder does not exist, so the configuration request fails without a network. The
// configuration case expects assets/server.xml directly after this text, so the trailing slash
// matters.
const QUrl kBaseUrl(QStringLiteral("file:///nonexistent/quilo/client/"));

// Plays the moment an area's shared object reports. The flag is set before the event goes out, so
// a listener that reads it while handling CONNECT already finds the area connected.
void connectArea(BaseModule *area)
{
    area->setConnected(true);
    BaseModuleEvent connected(BaseModuleEvent::CONNECT);
    area->dispatchEvent(connected);
}

// Builds one row in the nested shape the session list reads: hour and minute are separate numbers
// inside the begin and end maps. The id is a double, and the join case expects it back as 22.0.
QVariantMap sessionRow(double id, const QString &course, int fromHour, int fromMinute, int toHour, int toMinute)
{
    return {{QStringLiteral("classSessionForNow"), id},
            {QStringLiteral("courseCode"), course},
            {QStringLiteral("groupNo"), 1},
            {QStringLiteral("teacher"), QString::fromUtf8("مریم احمدی")},
            {QStringLiteral("sessionForNow"),
             QVariantMap{{QStringLiteral("mustBeginDate"),
                          QVariantMap{{QStringLiteral("hour"), fromHour}, {QStringLiteral("minute"), fromMinute}}},
                         {QStringLiteral("mustEndDate"),
                          QVariantMap{{QStringLiteral("hour"), toHour}, {QStringLiteral("minute"), toMinute}}}}}};
}

} // namespace

// Holds what one case needs. The app is given a bare pointer to the engine, and the global model
// bare pointers to the user and the session, so this class owns all three and must keep them until
// their users are gone.
class tst_VelmoOzo : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    // Must outlive m_app. Both cleanup() and the reverse order of member destruction see to that.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<VelmoOzo> m_app;
    // Set only by joinClass(); it stays null in the cases that never enter a class.
    std::unique_ptr<User> m_user;
    std::unique_ptr<ClassSession> m_session;

    // Runtime text and start parameters are static state, so they are set before the app is
    // constructed. The empty default also clears the phone text that another case may have left.
    void start(const QString &runtime = QString())
    {
        RuntimeInfo::setVersionText(runtime);
        // The username is the one joinClass() gives to the user it builds, so both name the same
        // person.
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")},
                                    {QStringLiteral("platform"), QStringLiteral("web")},
                                    {QStringLiteral("username"), QStringLiteral("maryam")}});
        m_engine = std::make_unique<QQmlEngine>();
        m_app = std::make_unique<VelmoOzo>(m_engine.get(), kBaseUrl);
        QVERIFY(m_app->createWindow());
        // Sizes, positions and clicks are taken from this window later, so wait until it is really
        // on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_app->window()));
    }

    /// The state of a running class as the start-up chain leaves it: the user, the session, his
    /// host right reported, every area reached, then the connection up.
    void joinClass(int role)
    {
        GlobalModel *global = GlobalModel::getInstance();
        m_user = std::make_unique<User>();
        m_user->setUsername(QStringLiteral("maryam"));
        m_user->setFirstName(QString::fromUtf8("مریم"));
        m_user->setRole(role);
        global->setCurrentUser(m_user.get());
        m_session = std::make_unique<ClassSession>();
        m_session->setCourseName(QString::fromUtf8("ریاضی ۱"));
        m_session->setCourseCode(QStringLiteral("MATH1"));
        m_session->setGroupNo(1);
        global->setSession(m_session.get());
        // A student is never made owner here, which is why the role cases expect the host controls
        // to differ.
        if (role == UserRole::TEACHER)
            global->makeOwner(m_user->username());
        global->updateTimeInfo(754000, 5, 312000);
        // The global area reports before the connection comes up. barWaitsForTheGlobalArea() turns
        // this order round and finds the root view disabled until the report.
        connectArea(global);
        // Watching starts before the status and the flag change, so both changes meet an app that
        // already follows the connection.
        m_app->watchConnection();
        ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::NET_CONNECTING);
        ConnectionModel::getInstance()->setNetConnected(true);
        // The casts give the braced list a single element type; with four different pointer types
        // it could not be deduced.
        for (BaseModule *area :
             {static_cast<BaseModule *>(PresenterModel::getInstance()),
              static_cast<BaseModule *>(AttendanceModel::getInstance()),
              static_cast<BaseModule *>(ChatModel::getInstance()), static_cast<BaseModule *>(NoteModel::getInstance())})
            connectArea(area);
        m_scheduler->advance(0); // the frame after: the media panel's fit
    }

    // Root item of the window, from which the cases search for the status panel and its parts.
    QQuickItem *stage() const { return m_app->window()->contentItem(); }

private Q_SLOTS:
    // Runs before each case and each data row, so the scheduler stands before start() builds
    // anything.
    void init() { m_scheduler = std::make_unique<FakeScheduler>(); }
    // Runs after failed cases too. The app goes first, while the engine and the models it uses
    // still stand. The singletons follow, before the user and session that the global model points
    // to. Changing this order would leave something holding a pointer to a destroyed object.
    void cleanup()
    {
        m_app.reset();
        releaseShellSingletons();
        m_engine.reset();
        m_user.reset();
        m_session.reset();
        m_scheduler.reset();
    }

    // Calls start() alone, without joinClass(), to pin down what building the window brings about
    // before any connection or class exists.
    void startsOnTheStatusPanelWithTheSessionModelBuilt()
    {
        start();
        QCOMPARE(m_app->currentState(), VelmoOzo::PRELOADER);
        QQuickItem *preloader = findItem(stage(), QStringLiteral("preloaderPanel"));
        QVERIFY(preloader && preloader->isVisible());
        QVERIFY(!m_app->mainPanel()->isVisible());
        // The panel made the connection model and with it the session-wide model and its views.
        GlobalModel *global = GlobalModel::getInstance();
        QVERIFY(global->view());
        QVERIFY(global->infoPanel());
        QCOMPARE(global->layoutName(), QStringLiteral("presentation_layout"));
        // Creating the root view started the global area: it waits for a class session to ask
        // for its shared object.
        QCOMPARE(global->mSharedPropertyManager()->state(), SharedPropertyManager::State::Requested);
    }

    // Checks the arrangement by measuring it. The rectangles are in scene coordinates, so items
    // under different parents can be compared directly.
    void presentationLayoutInPersian()
    {
        start();
        // Set before joining, so a media owner is known by the time the layout is built and the
        // media block checked below has its place. The name is that of the signed-in user.
        MediaModel::getInstance()->setOwner(QStringLiteral("maryam"));
        joinClass(UserRole::TEACHER);
        QCOMPARE(m_app->currentState(), VelmoOzo::MAIN);

        GlobalModel *global = GlobalModel::getInstance();
        BaseModuleViewer *root = global->view();
        QCOMPARE(root->parentItem(), m_app->mainPanel());
        QVERIFY(root->isEnabled());
        QVERIFY(m_app->mainPanel()->isVisible());

        // The bar at the top of the main column, inside the padding of the root view.
        QQuickItem *bar = global->infoPanel();
        // Exactly one: zero would mean the layout left the bar out.
        QCOMPARE(occurrences(root, bar), 1);
        const QRectF barRect = sceneRect(bar);
        const QRectF rootRect = sceneRect(root);
        // The padding is 5 on every side, so the width loses it twice: a root view 1000 wide gives
        // a bar of 990.
        QCOMPARE(barRect.top(), rootRect.top() + 5);
        QCOMPARE(barRect.height(), qreal(50));
        QCOMPARE(barRect.width(), rootRect.width() - 10);

        // Divided boxes share out their space when the window next lays out.
        QTRY_VERIFY(ChatModel::getInstance()->view()->height() > 0);
        QTRY_VERIFY(NoteModel::getInstance()->view()->height() > 0);
        // Right to left: the side column stands at the right edge, the presenter area to its left.
        const QRectF presenter = sceneRect(PresenterModel::getInstance()->view());
        const QRectF attendance = sceneRect(AttendanceModel::getInstance()->view());
        const QRectF note = sceneRect(NoteModel::getInstance()->view());
        const QRectF chat = sceneRect(ChatModel::getInstance()->view());
        QVERIFY2(presenter.right() < attendance.left(), "the presenter area stands left of the side column");
        QVERIFY2(attendance.right() < note.left(), "the media-and-note column comes first, at the right");
        // Attendance list and chat share the side column, with the chat underneath.
        QVERIFY(chat.top() > attendance.bottom());
        // The presenter area takes about 70 percent of the bar's width. With a bar of 990 that is
        // 693, and anything between roughly 673 and 713 passes, which leaves room for the gaps
        // between columns.
        QVERIFY(qAbs(presenter.width() / (barRect.width()) - 0.7) < 0.02);
        // One pixel of slack, so an area that starts exactly at the bar's lower edge passes.
        QVERIFY(presenter.top() > barRect.bottom() - 1);

        // The media owner's block above the note, its panel 4:3 with its bar once fitted.
        m_scheduler->advance(0);
        auto *layout = PresentationLayout::getInstance(nullptr);
        QVERIFY(layout->mediaFrame());
        QQuickItem *panel = findItem(layout->mediaFrame(), QStringLiteral("mediaPanel"));
        QVERIFY(panel);
        // Not strict, unlike the column checks: the media block may touch the note.
        QVERIFY(sceneRect(layout->mediaFrame()).bottom() <= note.top());
        // Three quarters of the width for the picture plus 35 for the bar: a panel 320 wide should
        // be 240 + 35 = 275 high, within one pixel of rounding.
        QVERIFY(qAbs(panel->height() - (panel->width() * 3 / 4 + 35)) < 1);

        // A teacher's bar: host box enabled and checked, finish offered, presentation selected.
        QQuickItem *hostBox = findItem(bar, QStringLiteral("hostCheckBox"));
        // The host box follows the role and the ownership that joinClass() set up, as it calls
        // makeOwner() for a teacher.
        QVERIFY(hostBox->isEnabled());
        QVERIFY(hostBox->property("checked").toBool());
        QVERIFY(findItem(bar, QStringLiteral("finishButton"))->isVisible());
        QVERIFY(findItem(bar, QStringLiteral("layoutItem0"))->property("checked").toBool());
        QVERIFY(!findItem(bar, QStringLiteral("layoutItem1"))->property("checked").toBool());

        // Saved last, so a picture is written only when every check above has passed.
        saveArtifact(m_app->window(), QStringLiteral("presentation-fa.png"));
    }

    // One expected value serves all three controls: the teacher gets them enabled or visible, the
    // student disabled or hidden.
    void barControlsByRole_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("teacher");
        QTest::newRow("teacher") << UserRole::TEACHER << true;
        QTest::newRow("student") << UserRole::STUDENT << false;
    }
    void barControlsByRole()
    {
        QFETCH(int, role);
        QFETCH(bool, teacher);
        start();
        joinClass(role);
        QQuickItem *bar = GlobalModel::getInstance()->infoPanel();
        QCOMPARE(findItem(bar, QStringLiteral("hostCheckBox"))->isEnabled(), teacher);
        QCOMPARE(findItem(bar, QStringLiteral("layoutItem1"))->isEnabled(), teacher);
        // This one is judged by visibility, as a student does not see it at all, while the other
        // two stay in view but disabled.
        QCOMPARE(findItem(bar, QStringLiteral("finishButton"))->isVisible(), teacher);
    }

    // Uses the steps of joinClass() in another order and without user or session: the connection
    // comes up first and the global area reports last.
    void barWaitsForTheGlobalArea()
    {
        start();
        m_app->watchConnection();
        ConnectionModel::getInstance()->setNetConnected(true);
        // Everything the layout placed lies inside the root view, disabled until the global area reports.
        QQuickItem *bar = GlobalModel::getInstance()->infoPanel();
        // An item under a disabled parent also answers false to isEnabled(), so disabling the root
        // view is enough to hold back every control in it.
        QVERIFY(!GlobalModel::getInstance()->view()->isEnabled());
        QVERIFY(!findItem(bar, QStringLiteral("shareScreenButton"))->isEnabled());
        connectArea(GlobalModel::getInstance());
        QVERIFY(findItem(bar, QStringLiteral("shareScreenButton"))->isEnabled());
    }

    // Puts the connection into its failed state by hand and checks what the status panel makes of
    // it: the text, the failed step and a step that had succeeded.
    void preloaderInPersian()
    {
        start();
        m_app->watchConnection();
        ConnectionModel *connection = ConnectionModel::getInstance();
        connection->setConnectionStatus(ConnectionStatus::UNABLE_TO_CONNECT);
        QQuickItem *failure = findItem(stage(), QStringLiteral("failureText"));
        QVERIFY(failure->isVisible());
        // Compared with the language object instead of a literal, so rewording the message does
        // not break the case.
        QCOMPARE(failure->property("text").toString(), connection->mLang()->CONNECTION_ERROR_HINT());
        // Each step has an icon of the same object name, so the step is found first and the icon
        // is then searched for inside it.
        QCOMPARE(findItem(findItem(stage(), QStringLiteral("step3")), QStringLiteral("stepIcon"))
                     ->property("source")
                     .toUrl(),
                 connection->mAssets()->FAIL_ICON());
        // A failed connection leaves the earlier step marked as done; only the step that failed
        // gets the fail icon.
        QCOMPARE(findItem(findItem(stage(), QStringLiteral("step0")), QStringLiteral("stepIcon"))
                     ->property("source")
                     .toUrl(),
                 connection->mAssets()->DONE_ICON());
        saveArtifact(m_app->window(), QStringLiteral("preloader-fa.png"));
    }

    // Leaves the class and comes back, to show that each entry builds new containers while the
    // area views themselves are kept and moved into them.
    void aLostConnectionReturnsToTheStatusPanelAndEveryEntryArrangesAgain()
    {
        start();
        joinClass(UserRole::STUDENT);
        auto *layout = PresentationLayout::getInstance(nullptr);
        // A QPointer turns null when its object is destroyed, which lets the case watch the old
        // containers go.
        QPointer<QQuickItem> firstTree = layout->tree();
        QVERIFY(firstTree);

        // The reason is set before the connection drops, so the panel has its text when it comes
        // back.
        ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::CLOSED_CONNECTION);
        ConnectionModel::getInstance()->setNetConnected(false);
        QCOMPARE(m_app->currentState(), VelmoOzo::PRELOADER);
        QVERIFY(findItem(stage(), QStringLiteral("preloaderPanel"))->isVisible());
        QCOMPARE(findItem(stage(), QStringLiteral("failureText"))->property("text").toString(),
                 ConnectionModel::getInstance()->mLang()->CLOSED_CONNECTION());
        // A repeated report changes nothing.
        ConnectionModel::getInstance()->setNetConnected(false);
        QCOMPARE(m_app->currentState(), VelmoOzo::PRELOADER);

        ConnectionModel::getInstance()->setNetConnected(true);
        QCOMPARE(m_app->currentState(), VelmoOzo::MAIN);
        QVERIFY(layout->tree());
        // If the old tree is already destroyed, data() is null, and the check above makes sure the
        // new one is not.
        QVERIFY(layout->tree() != firstTree.data());
        QCOMPARE(layout->tree()->parentItem(), GlobalModel::getInstance()->view());
        QTRY_VERIFY(firstTree.isNull()); // the earlier containers went
        // The presenter view outlived the old containers and stands in the new tree, once.
        QCOMPARE(occurrences(GlobalModel::getInstance()->view(), PresenterModel::getInstance()->view()), 1);
    }

    // Follows the configuration request from the app's start to its failure, which must end up as
    // a status and as a hint on the panel.
    void configurationIsFetchedNextToTheBaseAddress()
    {
        start();
        // The recorder has to exist before applicationComplete() sends the event. The function
        // given to it picks the one value to keep from each event.
        CommandRecorder recorder(GetConfigurationEvent::GET_CONFIGURATION,
                                 [](Event &e) { return QVariant(e.as<GetConfigurationEvent>()->url); });
        m_app->applicationComplete();
        // Compared at once and as a whole list, so the request must go out from within
        // applicationComplete(), and a second one would fail the case.
        QCOMPARE(recorder.records, QVariantList{QStringLiteral("file:///nonexistent/quilo/client/assets/server.xml")});
        // The fetch fails here (no such file) and the panel shows it.
        QTRY_COMPARE(ConnectionModel::getInstance()->connectionStatus(), ConnectionStatus::GET_CONFIGURATION_FAILED);
        QVERIFY(!findItem(stage(), QStringLiteral("hintText"))->property("text").toString().isEmpty());
    }

    // Each row pairs the edition with the pop-up size expected for it, since both editions list
    // the same sessions in different pop-ups.
    void runningSessionListJoinsTheChosenRow_data()
    {
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<QSize>("size");
        QTest::newRow("web and desktop") << false << QSize(400, 300);
        QTest::newRow("phone") << true << QSize(600, 400);
    }
    // Shows three sessions, reads their rows back and joins the second. The click must send that
    // session's id and take the whole pop-up down.
    void runningSessionListJoinsTheChosenRow()
    {
        QFETCH(bool, mobile);
        QFETCH(QSize, size);
        start();
        m_app->watchConnection();
        CommandRecorder recorder(GetSessionEvent::GET_SESSION,
                                 [](Event &e) { return QVariant(e.as<GetSessionEvent>()->sessionId); });
        QVERIFY(RunningSessionsPresenter::show({sessionRow(11, QStringLiteral("MATH1"), 8, 0, 9, 30),
                                                sessionRow(22, QStringLiteral("PHYS2"), 9, 5, 10, 30),
                                                sessionRow(33, QStringLiteral("CHEM3"), 14, 0, 15, 30)},
                                               mobile));
        // Found by object name under the window; the QPointer does not keep the list alive.
        QPointer<QObject> list = m_app->window()->findChild<QObject *>(QStringLiteral("sessionList"));
        QVERIFY(list);
        auto *view = qobject_cast<QQuickItem *>(list.data());
        QTRY_VERIFY(view->isVisible() && view->width() > 0);
        QPointer<QObject> popup;
        // The pop-up is found by class name. inherits() also accepts derived types, and if several
        // objects match, the last one is kept.
        for (QObject *o : m_app->window()->findChildren<QObject *>())
            if (o->inherits(mobile ? "mySkinablePopUp" : "QQuickPopup"))
                popup = o;
        QVERIFY(popup);
        QCOMPARE(popup->property("width").toInt(), size.width());
        QCOMPARE(popup->property("height").toInt(), size.height());
        if (mobile) // a phone pop-up over a veil, in its skin
            QVERIFY(popup->property("isOpen").toBool() && popup->property("skinItem").value<QQuickItem *>());
        else
            QVERIFY(popup->property("modal").toBool());

        // The rows in the server's order, each with its time.
        QStringList times;
        QList<QQuickItem *> joins;
        // The list view's C++ class is private to Qt Quick, so its itemAtIndex() is called by
        // name. The result is null for a row whose item has not been created yet.
        const auto rowAt = [view](int i) {
            QQuickItem *row = nullptr;
            QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, i));
            return row;
        };
        QTRY_COMPARE(view->property("count").toInt(), 3);
        // A list view creates its items while it lays out, so wait for the last row before reading
        // all three.
        QTRY_VERIFY(rowAt(2));
        for (int i = 0; i < 3; ++i) {
            QQuickItem *row = rowAt(i);
            times << findItem(row, QStringLiteral("timeLabel"))->property("text").toString();
            joins << findItem(row, QStringLiteral("joinButton"));
        }
        // Hours and minutes are joined without padding: the second session starts at hour 9,
        // minute 5, and reads 9:5.
        QCOMPARE(times,
                 (QStringList{QStringLiteral("8:0-9:30"), QStringLiteral("9:5-10:30"), QStringLiteral("14:0-15:30")}));

        saveArtifact(m_app->window(),
                     mobile ? QStringLiteral("mobile-sessions-fa.png") : QStringLiteral("sessions-fa.png"));
        // Index 1 is the second row, the session with id 22.
        clickItem(m_app->window(), joins.at(1));
        // The whole list is compared, so one click must send exactly one request.
        QCOMPARE(recorder.records, QVariantList{22.0});
        QTRY_VERIFY(popup.isNull()); // the whole list goes
    }

    // Starts the app with a phone's runtime text and checks that the phone versions of the root
    // view and the bar are built.
    void phonesBuildTheirOwnViews()
    {
        // The text has to be in place before the app is constructed, which start() takes care of;
        // here it makes phoneSized() true.
        start(QStringLiteral("AND 13"));
        QVERIFY(m_app->phoneSized());
        QCOMPARE(m_app->window()->width(), 400);
        GlobalModel *global = GlobalModel::getInstance();
        QVERIFY(global->view());
        // Only the beginning is compared, because the QML engine adds a generated suffix to the
        // class names of types written in QML.
        QVERIFY(
            QString::fromLatin1(global->view()->metaObject()->className()).startsWith(QLatin1String("MobileMainView")));
        QVERIFY(global->infoPanel());
        QCOMPARE(global->infoPanel()->height(), qreal(50));
    }
};

// Real windows are shown, so a GUI application is needed.
QTEST_MAIN(tst_VelmoOzo)
#include "tst_VelmoOzo.moc"
