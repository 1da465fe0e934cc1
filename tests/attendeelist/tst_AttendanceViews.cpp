// The attendee list in the web edition's presentation layout, in Persian: rows in order with
// their statuses, the own status chooser, and both permission dialogs with what they send.
#include "attendeelist/eventmanager/AttendanceSharedPropertyManager.h"
#include "attendeelist/events/AttendanceEvent.h"
#include "attendeelist/model/AttendanceModel.h"
#include "attendeelist/vo/UserOzoStatus.h"
#include "core/eventmanager/BaseModuleEvent.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/view/ViewFactory.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"
#include "live/connection/model/ConnectionStatus.h"
#include "live/connection/model/GrantTargets.h"
#include "media/model/MediaModel.h"
#include "media/model/UserMediaModel.h"
#include "shell/QmlPlugins.h"
#include "shell/VelmoOzo.h"
#include "support/FakeScheduler.h"
#include "support/ShellFixture.h"
#include "support/ShellQmlFixture.h"

#include <QQmlEngine>
#include <QtTest>
#include <memory>

namespace {
/// A list of texts from plain literals.
QStringList texts(std::initializer_list<const char *> items)
{
    // The literals are read as UTF-8. The tests below pass plain usernames and grant records,
    // which keeps their expected lists short.
    QStringList out;
    for (const char *s : items)
        out << QString::fromUtf8(s);
    return out;
}
} // namespace

namespace {
// Puts an area into the state it has after a successful connect. The flag is set before the event
// goes out, so a listener that asks the area during CONNECT already finds it connected.
void connectArea(BaseModule *area)
{
    area->setConnected(true);
    BaseModuleEvent connected(BaseModuleEvent::CONNECT);
    area->dispatchEvent(connected);
}

// Builds one participant in the key and value form that User::extractFromObject() takes. The role
// goes in as a double, not as an int, so the reading side must convert it.
QVariantMap record(const QString &username, const QString &first, const QString &last, int role)
{
    return {{QStringLiteral("username"), username},
            {QStringLiteral("firstName"), first},
            {QStringLiteral("lastName"), last},
            {QStringLiteral("role"), double(role)}};
}
} // namespace

// Runs the whole shell in a real window against the singleton models. joinClass() sets up the app
// and replaces the grant writers by recorders, fillClass() supplies the participants, and each
// test then reads the QML items by object name. Nothing answers from a server, so a test sees just
// what was queued, recorded or reported by hand.
class tst_AttendanceViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    // Handed to VelmoOzo as a bare pointer, so it has to outlive m_app; cleanup() destroys them in
    // that order.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<VelmoOzo> m_app;
    // This and the session are given to GlobalModel as bare pointers. They stay owned here and
    // must live until the singletons are released.
    std::unique_ptr<User> m_user;
    std::unique_ptr<ClassSession> m_session;
    // Yes-or-no grants in the order they were sent, written as area:user=1 or area:user=0, for
    // example chat:sara=1.
    QStringList m_flagGrants;
    // Microphone and camera grants, written as user=permission, for example sara=video_audio.
    QStringList m_mediaGrants;

    // Enters the class as maryam with the given role. The order counts: start parameters, then the
    // app and its window, then user and session, then the connection, and the grant recorders at
    // the end. fillClass() is to be called after it.
    void joinClass(int role)
    {
        // Set before the app is built so that it starts with them. The username is the one given
        // to m_user below; the two must stay equal for the list to recognise the own row.
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")},
                                    {QStringLiteral("platform"), QStringLiteral("web")},
                                    {QStringLiteral("username"), QStringLiteral("maryam")}});
        m_engine = std::make_unique<QQmlEngine>();
        m_app = std::make_unique<VelmoOzo>(m_engine.get(), QUrl(QStringLiteral("file:///nonexistent/quilo/")));
        QVERIFY(m_app->createWindow());
        // Later steps click items and wait for rendered frames, and neither works on a window that
        // is not yet on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_app->window()));
        GlobalModel *global = GlobalModel::getInstance();
        m_user = std::make_unique<User>();
        m_user->setUsername(QStringLiteral("maryam"));
        m_user->setFirstName(QString::fromUtf8("مریم"));
        m_user->setLastName(QString::fromUtf8("احمدی"));
        m_user->setRole(role);
        global->setCurrentUser(m_user.get());
        m_session = std::make_unique<ClassSession>();
        m_session->setCourseName(QString::fromUtf8("فیزیک ۱"));
        m_session->setCourseCode(QStringLiteral("PHY101"));
        m_session->setGroupNo(1);
        global->setSession(m_session.get());
        if (role == UserRole::TEACHER)
            global->makeOwner(m_user->username());
        // The global area is connected first, with user and session already in place, and the four
        // module areas follow once the connection itself is reported as up.
        connectArea(global);
        m_app->watchConnection();
        ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::NET_CONNECTING);
        ConnectionModel::getInstance()->setNetConnected(true);
        for (BaseModule *area :
             {static_cast<BaseModule *>(PresenterModel::getInstance()),
              static_cast<BaseModule *>(AttendanceModel::getInstance()),
              static_cast<BaseModule *>(ChatModel::getInstance()), static_cast<BaseModule *>(NoteModel::getInstance())})
            connectArea(area);
        m_scheduler->advance(0);
        // Grants are recorded here instead of written.
        const auto flag = [this](const QString &area) {
            // The area name is captured by value because the writer is kept and called long after
            // the loop below has ended. It also captures this test object, so cleanup() has to
            // clear the writers.
            return [this, area](const QString &user, bool allowed) {
                m_flagGrants << area + QLatin1Char(':') + user + QLatin1Char('=') +
                                    (allowed ? QLatin1String("1") : QLatin1String("0"));
            };
        };
        for (const char *area : {"presenter", "chat", "note", "deskshare"})
            GrantTargets::addFlagWriter(QLatin1String(area), flag(QLatin1String(area)));
        // Publishing takes a pair: the first function records what would be written, the second
        // reads the present permission from MediaModel. As the first does not write to the model,
        // applying a dialog leaves the model's permission as it was.
        GrantTargets::addPublishWriter(
            [this](const QString &user, const QString &p) { m_mediaGrants << user + QLatin1Char('=') + p; },
            [](const QString &user) { return MediaModel::getInstance()->publishPermission(user); });
    }

    /// The teacher, four students and an administrator, as the server reports them in one go.
    void fillClass()
    {
        AttendanceModel *m = AttendanceModel::getInstance();
        const QList<QVariantMap> people{
            record(QStringLiteral("maryam"), QString::fromUtf8("مریم"), QString::fromUtf8("احمدی"), UserRole::TEACHER),
            record(QStringLiteral("ali"), QString::fromUtf8("علی"), QString::fromUtf8("کریمی"), UserRole::STUDENT),
            record(QStringLiteral("sara"), QString::fromUtf8("سارا"), QString::fromUtf8("رحیمی"), UserRole::STUDENT),
            record(QStringLiteral("reza"), QString::fromUtf8("رضا"), QString::fromUtf8("مرادی"), UserRole::STUDENT),
            record(QStringLiteral("neda"), QString::fromUtf8("ندا"), QString::fromUtf8("بهرامی"), UserRole::STUDENT),
            record(QStringLiteral("admin"), QString::fromUtf8("مدیر"), QString::fromUtf8("سامانه"), UserRole::ADMIN)};
        // release() gives up the test's ownership of the new User as it goes to the model. The
        // list's maryam is thus a different object from m_user, and the username is what links
        // them.
        for (const QVariantMap &r : people)
            m->updateUserInfo(r.value(QStringLiteral("username")).toString(), User::extractFromObject(r).release(),
                              true);
        m->changeUserStatus(QStringLiteral("ali"), UserOzoStatus::RAISE_HAND, true);
        m->changeUserStatus(QStringLiteral("sara"), UserOzoStatus::AGREE, true);
        m->changeUserStatus(QStringLiteral("reza"), UserOzoStatus::APPLAUSE, true);
        m->changeUserStatus(QStringLiteral("admin"), UserOzoStatus::INVISIBLE, true);
        // Makes sara the one student who may publish. It stands before the last status report, the
        // only call here that passes false, because a grant by itself does not bring the list up
        // to date; the next change does.
        MediaModel::getInstance()->applyGrant(QStringLiteral("sara"), QStringLiteral("audio_only"));
        m->changeUserStatus(QStringLiteral("maryam"), UserOzoStatus::HAPPY, false);
    }

    QQuickItem *panel() const { return AttendanceModel::getInstance()->view(); }
    // Searches the whole window, since dialogs open above the panel and are not among its
    // children. The result is null while no such item exists, which the tests use to see that a
    // dialog has closed.
    QQuickItem *overlayItem(const QString &name) const { return findItem(m_app->window()->contentItem(), name); }

private Q_SLOTS:
    // Made before joinClass() builds the app, so the scheduler is there from the app's first
    // moment.
    void init() { m_scheduler = std::make_unique<FakeScheduler>(); }
    // Tears down from the outside in: the app with its window first, then the singletons its views
    // were using, and after them the engine, the user and the session they pointed to. Releasing
    // the user earlier would leave GlobalModel with a dangling pointer.
    void cleanup()
    {
        m_app.reset();
        releaseShellSingletons();
        UserOzoStatus::releaseTable();
        GrantTargets::clear();
        m_engine.reset();
        m_user.reset();
        m_session.reset();
        m_scheduler.reset();
        m_flagGrants.clear();
        m_mediaGrants.clear();
    }

    void listShowsOrderAndStatuses()
    {
        joinClass(UserRole::TEACHER);
        fillClass();
        QQuickItem *list = findItem(panel(), QStringLiteral("attendeeList"));
        QVERIFY(list);
        // The own teacher first, the permitted student, then the others by last name; the
        // invisible administrator is not shown to a teacher.
        QTRY_COMPARE(list->property("count").toInt(), 5);
        QStringList rows;
        for (User *u : AttendanceModel::getInstance()->userList())
            rows << u->username();
        // By last name neda comes before ali and ali before reza. Statuses do not move rows: ali
        // has a raised hand, list priority 1, and still stands below neda, who has no status. sara
        // is ahead of them for her audio grant alone.
        QCOMPARE(rows, texts({"maryam", "sara", "neda", "ali", "reza"}));
        saveArtifact(m_app->window(), QStringLiteral("attendance-list-fa.png"));
        QQuickItem *ali = nullptr;
        // The count can be right before the row's item exists, so the lookup is repeated until it
        // succeeds. The inner brackets keep the assignment as the tested value.
        QTRY_VERIFY((ali = findItem(panel(), QStringLiteral("attendee_ali"))));
        QCOMPARE(findItem(ali, QStringLiteral("statusImg"))->property("source").toUrl(),
                 AttendanceModel::getInstance()->mAssets()->RAISE_HAND_ICON());
        QVERIFY(findItem(ali, QStringLiteral("settingsButton"))->isVisible());
        QVERIFY(findItem(panel(), QStringLiteral("batchButton"))->isVisible());
        // The chooser follows the reported own status.
        QQuickItem *chooser = findItem(panel(), QStringLiteral("statusChooser"));
        QVERIFY(chooser);
        QCOMPARE(chooser->property("currentText").toString(), AttendanceModel::getInstance()->mLang()->HAPPY());
        // The heading counts the rows with the table's own digits.
        QCOMPARE(findItem(panel(), QStringLiteral("attendeesHeading"))->property("text").toString(),
                 QStringLiteral(u"\u062d\u0627\u0636\u0631\u064a\u0646 (\u06f5 \u0646\u0641\u0631)"));
        // Waits for a rendered frame so that the saved picture shows the state just checked.
        QVERIFY(waitForNextFrame(m_app->window()));
        saveArtifact(m_app->window(), QStringLiteral("attendance-list-fa.png"));

        // The chooser's entries: picture and menu caption, eight for a teacher.
        QObject *popup = chooser->property("popup").value<QObject *>();
        QVERIFY(popup);
        QVERIFY(QMetaObject::invokeMethod(popup, "open"));
        // A popup reports opened only when its opening transition is over, so the picture below
        // does not catch it halfway.
        QTRY_VERIFY(popup->property("opened").toBool());
        // Eight entries are the codes 1 to 8 in order, which puts code n at index n - 1.
        QCOMPARE(chooser->property("count").toInt(), 8);
        QVERIFY(waitForNextFrame(m_app->window()));
        saveArtifact(m_app->window(), QStringLiteral("attendance-status-chooser-fa.png"));
        QVERIFY(QMetaObject::invokeMethod(popup, "close"));

        // Picking an entry shares it; the rows keep the reported status until it comes back.
        QVERIFY(QMetaObject::invokeMethod(chooser, "activated", Q_ARG(int, 2)));
        // The signal was emitted with index 2, the third entry, which is code 3, raise hand. The
        // choice has to turn up here as a single queued property and not as a direct change to the
        // model.
        const auto &queued = AttendanceModel::getInstance()->mSharedPropertyManager()->persistentEventQ();
        QCOMPARE(queued.size(), 1);
        // The key joins the property name and the username with a #, so each participant has a
        // status entry of his own.
        QCOMPARE(queued.first().key(), QStringLiteral("user_status#maryam"));
        QCOMPARE(queued.first().value().toInt(), UserOzoStatus::RAISE_HAND);
        // Nothing returns the queued value in this test, so the model must still hold the HAPPY
        // set by fillClass(). A view that changed the status at once would fail here.
        QCOMPARE(AttendanceModel::getInstance()->statusOf(QStringLiteral("maryam"))->code(), UserOzoStatus::HAPPY);
    }

    void studentSeesNoPermissionButtons()
    {
        joinClass(UserRole::STUDENT);
        fillClass();
        QQuickItem *ali = nullptr;
        QTRY_VERIFY((ali = findItem(panel(), QStringLiteral("attendee_ali"))));
        // The button exists in a student's row too and is merely invisible, so the lookup succeeds
        // and visibility is what tells the roles apart.
        QVERIFY(!findItem(ali, QStringLiteral("settingsButton"))->isVisible());
        QVERIFY(!findItem(panel(), QStringLiteral("batchButton"))->isVisible());
    }

    void settingsDialogSendsFromTheBoxes()
    {
        joinClass(UserRole::TEACHER);
        fillClass();
        QQuickItem *sara = nullptr;
        QTRY_VERIFY((sara = findItem(panel(), QStringLiteral("attendee_sara"))));
        clickItem(m_app->window(), findItem(sara, QStringLiteral("settingsButton")));
        QQuickItem *mic = nullptr;
        QTRY_VERIFY((mic = overlayItem(QStringLiteral("grantMicChk"))));
        QQuickItem *cam = overlayItem(QStringLiteral("grantCamChk"));
        // The boxes open with the grant in force: fillClass() gave sara audio_only, hence
        // microphone ticked and camera not.
        QVERIFY(mic->property("checked").toBool());
        QVERIFY(!cam->property("checked").toBool());
        QVERIFY(waitForNextFrame(m_app->window()));
        saveArtifact(m_app->window(), QStringLiteral("attendee-settings-fa.png"));
        // Ticking the camera ticks the microphone; unticking the microphone unticks the camera.
        clickItem(m_app->window(), cam);
        // The microphone was ticked from the start, so this click cannot yet show that the camera
        // pulls it along. It brings both boxes to ticked, which the next click needs.
        QVERIFY(cam->property("checked").toBool());
        clickItem(m_app->window(), mic);
        QVERIFY(!cam->property("checked").toBool());
        // With both boxes now empty, this click proves the coupling. Microphone and camera went
        // from 1/0 to 1/1, then 0/0, and are back at 1/1.
        clickItem(m_app->window(), cam);
        QVERIFY(mic->property("checked").toBool());
        clickItem(m_app->window(), overlayItem(QStringLiteral("applyButton")));
        // Both boxes end up as one permission word and one write, not one for each box. The
        // intermediate clicks must leave no trace, as the dialog sends on apply.
        QTRY_COMPARE(m_mediaGrants, QStringList{QStringLiteral("sara=video_audio")});
        // The boxes for the other areas were not touched, and an unchanged box sends nothing.
        QVERIFY(m_flagGrants.isEmpty());
        QTRY_VERIFY(!overlayItem(QStringLiteral("grantMicChk")));
    }

    // The teacher holds these rights through the role and not through a grant, so the dialog shows
    // them but offers no way to take them away.
    void inheritedBoxesAreTickedAndFixed()
    {
        joinClass(UserRole::TEACHER);
        fillClass();
        QQuickItem *own = nullptr;
        QTRY_VERIFY((own = findItem(panel(), QStringLiteral("attendee_maryam"))));
        QVERIFY(findItem(own, QStringLiteral("settingsButton"))->isVisible());
        // Opened as the row's button opens it.
        QVERIFY(QMetaObject::invokeMethod(
            panel(), "openSettings",
            Q_ARG(User *, (AttendanceModel::getInstance()->getUserByUsername(QStringLiteral("maryam"))))));
        QQuickItem *content = nullptr;
        QTRY_VERIFY((content = overlayItem(QStringLiteral("grantContentChk"))));
        // Each box must be both ticked and disabled. The box name is passed as the message, since
        // the line number is the same for all four.
        for (const char *box : {"grantContentChk", "grantNoteChk", "grantChatChk", "grantDeskshareChk"}) {
            QQuickItem *b = overlayItem(QLatin1String(box));
            QVERIFY2(b->property("checked").toBool() && !b->isEnabled(), box);
        }
        // Applying with fixed boxes closes the dialog as usual but must write no grant, otherwise
        // inherited rights would be stored as explicit ones.
        clickItem(m_app->window(), overlayItem(QStringLiteral("applyButton")));
        QTRY_VERIFY(!overlayItem(QStringLiteral("grantContentChk")));
        QVERIFY(m_flagGrants.isEmpty());
        QVERIFY(m_mediaGrants.isEmpty());
    }

    void publishersStripFollowsTheFrontGroup()
    {
        joinClass(UserRole::TEACHER);
        // The layout is changed before the participants arrive, so the strip has to fill itself
        // from the reports that follow.
        GlobalModel::getInstance()->changeLayout(QStringLiteral("lobby_layout"));
        fillClass();
        QQuickItem *strip = nullptr;
        // The strip lies outside the attendee panel, so the search starts at the window's content.
        QTRY_VERIFY((strip = findItem(m_app->window()->contentItem(), QStringLiteral("hlist"))));
        // The teacher (not on the presenter area) and the permitted student.
        QTRY_COMPARE(strip->property("count").toInt(), 2);
        QVERIFY(findItem(strip, QStringLiteral("publisher_maryam")));
        QStringList names;
        for (User *u : AttendanceModel::getInstance()->publishers())
            names << u->username();
        QCOMPARE(names, texts({"maryam", "sara"}));
        // A grant withdrawn takes the student out at the next change.
        MediaModel::getInstance()->applyGrant(QStringLiteral("sara"), QStringLiteral("none"));
        // Any reported change will do here; the status itself has no bearing on who publishes. The
        // list goes from two entries to one.
        AttendanceModel::getInstance()->changeUserStatus(QStringLiteral("sara"), UserOzoStatus::SAD);
        QTRY_COMPARE(strip->property("count").toInt(), 1);
        // A hidden teacher has no row even so.
        AttendanceModel::getInstance()->changeUserStatus(QStringLiteral("maryam"), UserOzoStatus::HIDDEN);
        QTRY_COMPARE(strip->property("count").toInt(), 0);
    }

    void rowHoldsTheMediaPanelWhileTheRulesAllow()
    {
        joinClass(UserRole::TEACHER);
        fillClass();
        // Stands in for sara's media panel: one item, moved and never copied.
        auto *panelItem = new BaseModuleViewer;
        panelItem->setImplicitHeight(90);
        UserMediaModel *media = MediaModel::getInstance()->getUserMediaModel(QStringLiteral("sara"));
        media->setView(panelItem);
        // Tells the list by hand that something changed. The test calls it after each change to
        // the media model, before it looks at the rows again.
        const auto changed = [] {
            AttendanceEvent e(AttendanceEvent::ATTENDANCE_CHANGED);
            AttendanceModel::getInstance()->dispatchEvent(e);
        };
        changed();
        // Every change gives the list new rows: look the row up each time.
        const auto rowState = [this] {
            QQuickItem *row = findItem(panel(), QStringLiteral("attendee_sara"));
            // Between two sets of rows there may be none for sara. The empty text then just fails
            // one attempt of QTRY_COMPARE, which tries again, where a null pointer would crash.
            return row ? row->state() : QString();
        };
        const auto container = [this] {
            QQuickItem *row = findItem(panel(), QStringLiteral("attendee_sara"));
            return row ? findItem(row, QStringLiteral("mediaContainer")) : nullptr;
        };
        QTRY_COMPARE(rowState(), QStringLiteral("media"));
        QCOMPARE(panelItem->parentItem(), container());
        QCOMPARE(container()->height(), 90.0);
        // Counts the item in the whole window: being shown in the row must mean that it is nowhere
        // else.
        QCOMPARE(occurrences(m_app->window()->contentItem(), panelItem), 1);
        // On the presenter area the row gives the panel up, and takes it back afterwards.
        media->setOnPresenter(true);
        changed();
        QTRY_COMPARE(rowState(), QStringLiteral("no_media"));
        QVERIFY(panelItem->parentItem() != container());
        // The row has to fold up as well. A container that kept 90 would leave an empty gap in the
        // list.
        QCOMPARE(container()->height(), 0.0);
        media->setOnPresenter(false);
        changed();
        // The item is the same one as before, so the row must fetch it back and not expect a new
        // view.
        QTRY_COMPARE(panelItem->parentItem(), container());
        // The media owner's row never holds his panel.
        MediaModel::getInstance()->setOwner(QStringLiteral("sara"));
        changed();
        QTRY_COMPARE(rowState(), QStringLiteral("no_media"));
        QVERIFY(panelItem->parentItem() != container());
        // The model is made to forget the item before it is deleted, since cleanup() still tears
        // down the views and models that could reach it.
        media->setView(nullptr);
        delete panelItem;
    }

    void phoneStripListsTheSameFrontGroup()
    {
        joinClass(UserRole::TEACHER);
        fillClass();
        // The pointer owns the strip, because setParentItem() below sets only the visual parent.
        // It is destroyed at the end of this function, before cleanup() takes down the window and
        // the engine.
        std::unique_ptr<QQuickItem> strip(
            ViewFactory::create(QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Attendeelist/view/MobilePublishersPanel.qml"))));
        QVERIFY(strip);
        strip->setParentItem(m_app->window()->contentItem());
        // No layout manages the strip here, so it needs an explicit size; without one its list
        // would have no room for rows.
        strip->setSize(QSizeF(360, 640));
        QQuickItem *list = findItem(strip.get(), QStringLiteral("hlist"));
        QVERIFY(list);
        // The same two as in the desktop strip, maryam and sara, though here the layout was not
        // changed.
        QTRY_COMPARE(list->property("count").toInt(), 2);
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = findItem(strip.get(), QStringLiteral("publisher_maryam"))));
        // A phone row takes the list's full width; no module, so it is never disabled.
        QCOMPARE(row->width(), list->width());
        QVERIFY(strip->isEnabled());
    }

    void batchDialogGrantsEveryStudent()
    {
        joinClass(UserRole::TEACHER);
        fillClass();
        QQuickItem *button = nullptr;
        QTRY_VERIFY((button = findItem(panel(), QStringLiteral("batchButton"))));
        // The heading is laid out after the list: click once the button stands inside the window.
        const QRectF window(QPointF(0, 0), m_app->window()->size());
        // Maps the button's centre to scene coordinates and waits until it falls inside the
        // window. A click sent sooner would go to a point where the button does not stay.
        QTRY_VERIFY(window.contains(button->mapToScene(QPointF(button->width() / 2, button->height() / 2))));
        clickItem(m_app->window(), button);
        QQuickItem *micCam = nullptr;
        QTRY_VERIFY((micCam = overlayItem(QStringLiteral("micCamPermissions"))));
        QQuickItem *chat = overlayItem(QStringLiteral("chatPermissions"));
        // The dialog opens with no change chosen, so an area the teacher leaves alone is not
        // written for anybody.
        QCOMPARE(micCam->property("currentText").toString(), GlobalModel::getInstance()->mLang()->NO_CHANGE());
        // By the grants recorded below, index 2 of this box withdraws both devices (none) and
        // index 1 of the chat box allows the chat (1).
        micCam->setProperty("currentIndex", 2);
        chat->setProperty("currentIndex", 1);
        QVERIFY(waitForNextFrame(m_app->window()));
        saveArtifact(m_app->window(), QStringLiteral("batch-permissions-fa.png"));
        clickItem(m_app->window(), overlayItem(QStringLiteral("applyButton")));
        QTRY_COMPARE(m_mediaGrants.size(), 4);
        // The four students in the order of the list, sara first for her grant. The teacher's own
        // row and the administrator are passed over.
        QCOMPARE(m_mediaGrants, texts({"sara=none", "neda=none", "ali=none", "reza=none"}));
        // Chat is the only area named. Presenter, note and deskshare stayed at no change and so
        // have no entries, though their writers are installed too.
        QCOMPARE(m_flagGrants, texts({"chat:sara=1", "chat:neda=1", "chat:ali=1", "chat:reza=1"}));
    }
};

// As the tests open windows and send clicks, the application object made here needs a platform
// plugin that can show a window.
QTEST_MAIN(tst_AttendanceViews)
#include "tst_AttendanceViews.moc"
