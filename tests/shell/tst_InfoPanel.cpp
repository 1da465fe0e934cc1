/*
 * Tests the model behind the class's information bar: choosing the layout, the host box, finishing
 * the class and the two clock texts. Most tests build a bar for a user of some role through
 * startBar and then call the bar or change the global model as a server report would. Results are
 * read from recorded events, from the owner keys waiting to be sent, from captured message boxes
 * or from change signals. Time comes from a fake scheduler, so the clocks move only when a test
 * advances them.
 */
#include "core/alert/Alert.h"
#include "core/eventmanager/GlobalSharedPropertyManager.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"
#include "live/dataaccess/events/FinishClassEvent.h"
#include "shell/events/ChangeLayoutEvent.h"
#include "shell/model/InfoPanelModel.h"
#include "support/FakeScheduler.h"
#include "support/FakeShellViews.h"
#include "support/ShellFixture.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

class tst_InfoPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    std::unique_ptr<FakeShellViews> m_views;
    // The fixture owns the user while the global model is only handed a pointer, so the user has
    // to outlive the singletons.
    std::unique_ptr<User> m_user;
    // The pointers turn null when a box is destroyed elsewhere, so the delete in cleanup cannot
    // hit a box twice.
    QList<QPointer<Alert>> m_boxes;

    /// A live web session whose current user has that role and, when host, owns the global area.
    std::unique_ptr<InfoPanelModel> startBar(int role, bool host)
    {
        GlobalModel::setInitParams(
            {{QStringLiteral("mode"), QStringLiteral("live")}, {QStringLiteral("platform"), QStringLiteral("web")}});
        GlobalModel *global = GlobalModel::getInstance();
        m_user = std::make_unique<User>();
        m_user->setUsername(QStringLiteral("ali"));
        m_user->setRole(role);
        global->setCurrentUser(m_user.get());
        if (host)
            global->makeOwner(QStringLiteral("ali"));
        // The caller owns the bar, which therefore ends with the test function, before cleanup
        // releases the global model it was given.
        auto bar = std::make_unique<InfoPanelModel>();
        bar->setModel(global);
        return bar;
    }

    /// The owner keys the global writer holds for sending, as "key=value".
    static QStringList ownerWrites()
    {
        // Reads the queue without sending or removing anything. The key already includes its
        // prefix, so taking the host right from ali reads as owner#ali=false.
        QStringList writes;
        for (const OzoEvent &e : GlobalModel::getInstance()->mSharedPropertyManager()->persistentEventQ())
            if (e.prefix() == QLatin1String("owner"))
                writes << e.key() + QLatin1Char('=') + e.value().toString();
        return writes;
    }

private Q_SLOTS:
    void init()
    {
        // The fake scheduler is in place before a test creates any model, so the meeting clock
        // runs on fake time.
        m_scheduler = std::make_unique<FakeScheduler>();
        m_views = std::make_unique<FakeShellViews>();
        m_boxes.clear();
        Alert::setPresenter([this](Alert *box) { m_boxes << box; });
    }
    void cleanup()
    {
        // The presenter captures this fixture, so it is taken away before the boxes are deleted.
        Alert::setPresenter({});
        for (const QPointer<Alert> &box : std::as_const(m_boxes))
            delete box.data();
        // The singletons go first, while the user, the views and the scheduler they may still
        // refer to exist.
        releaseShellSingletons();
        m_user.reset();
        m_views.reset();
        m_scheduler.reset();
    }

    void layoutChoiceIsAHostsOnly_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("host");
        QTest::addColumn<int>("index");
        QTest::addColumn<QVariantList>("sent");
        QTest::newRow("host chooses the lobby")
            << UserRole::TEACHER << true << 1 << QVariantList{QStringLiteral("lobby_layout")};
        // Item 0 is already the selected layout, so choosing it again raises no event.
        QTest::newRow("host chooses the selected item") << UserRole::TEACHER << true << 0 << QVariantList{};
        // The host right decides here and not the role: this administrator may choose, while the
        // teacher without the right below may not.
        QTest::newRow("an administrator who is host")
            << UserRole::ADMIN << true << 1 << QVariantList{QStringLiteral("lobby_layout")};
        QTest::newRow("student") << UserRole::STUDENT << false << 1 << QVariantList{};
        QTest::newRow("teacher without the host right") << UserRole::TEACHER << false << 1 << QVariantList{};
        // An index past the selector's items is ignored, even for a host.
        QTest::newRow("an item the selector does not have") << UserRole::TEACHER << true << 2 << QVariantList{};
    }
    void layoutChoiceIsAHostsOnly()
    {
        QFETCH(int, role);
        QFETCH(bool, host);
        QFETCH(int, index);
        QFETCH(QVariantList, sent);
        CommandRecorder recorder(ChangeLayoutEvent::CHANGE_LAYOUT,
                                 [](Event &e) { return QVariant(e.as<ChangeLayoutEvent>()->targetLayout); });
        auto bar = startBar(role, host);
        QCOMPARE(bar->isHost(), host);
        QCOMPARE(bar->selectedLayoutIndex(), 0); // the presentation layout at first
        bar->chooseLayout(index);
        QCOMPARE(recorder.records, sent);
    }

    void hostBoxIsATeachersOnly_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("teacher clears it")
            << UserRole::TEACHER << false << QStringList{QStringLiteral("owner#ali=false")};
        QTest::newRow("teacher checks it")
            << UserRole::TEACHER << true << QStringList{QStringLiteral("owner#ali=true")};
        QTest::newRow("student") << UserRole::STUDENT << true << QStringList{};
        QTest::newRow("administrator") << UserRole::ADMIN << true << QStringList{};
        QTest::newRow("anonymous") << UserRole::ANONTMOUS << false << QStringList{};
    }
    void hostBoxIsATeachersOnly()
    {
        QFETCH(int, role);
        QFETCH(bool, checked);
        QFETCH(QStringList, writes);
        // The teacher starts as owner, so checking the box expects a write although the right is
        // already held.
        auto bar = startBar(role, role == UserRole::TEACHER);
        QCOMPARE(bar->isTeacher(), role == UserRole::TEACHER);
        bar->setHost(checked);
        QCOMPARE(ownerWrites(), writes);
    }

    void theBoxFollowsTheHostRightAsItIsReported()
    {
        auto bar = startBar(UserRole::TEACHER, true);
        QSignalSpy state(bar.get(), &InfoPanelModel::stateChanged);
        QVERIFY(bar->isHost());
        bar->setHost(false); // only written; the right goes when the key comes back
        QVERIFY(bar->isHost());
        // Plays the part of the key coming back: this changes the right itself, where setHost
        // above only asked for it.
        GlobalModel::getInstance()->makeOwner(QStringLiteral("ali"), false);
        QVERIFY(!bar->isHost());
        // At least one signal, since the number of reports is not part of the rule.
        QVERIFY(state.count() >= 1);
    }

    void finishAsksYesOrNo_data()
    {
        QTest::addColumn<uint>("pressed");
        QTest::addColumn<int>("finishes");
        QTest::newRow("yes finishes the class once") << Alert::YES << 1;
        QTest::newRow("no only closes the box") << Alert::NO << 0;
    }
    void finishAsksYesOrNo()
    {
        QFETCH(uint, pressed);
        QFETCH(int, finishes);
        CommandRecorder recorder(FinishClassEvent::FINISH_CLASS);
        auto bar = startBar(UserRole::TEACHER, true);
        bar->finishClass();
        QCOMPARE(m_boxes.size(), 1);
        Alert *box = m_boxes.first();
        // The raw pointer is used again after the press that closes the box, so a box has to
        // outlive that press.
        QVERIFY(box);
        QCOMPARE(box->message(), GlobalModel::getInstance()->mLang()->FINISH_CLASS_WARNING());
        QCOMPARE(box->title(), QString());
        QCOMPARE(box->flags(), Alert::YES | Alert::NO);
        QStringList labels;
        for (const QVariant &button : box->buttons())
            labels << button.toMap().value(QStringLiteral("label")).toString();
        // The labels are the Persian words for yes and no, in that order.
        QCOMPARE(labels, (QStringList{QString::fromUtf8("بلی"), QString::fromUtf8("خیر")}));
        QVERIFY(recorder.records.isEmpty()); // nothing before the answer

        box->press(pressed);
        box->press(pressed); // a second press of a closed box sends nothing more
        QCOMPARE(recorder.records.size(), finishes);
    }

    void finishIsNotOfferedToOthers()
    {
        CommandRecorder recorder(FinishClassEvent::FINISH_CLASS);
        auto bar = startBar(UserRole::STUDENT, false);
        // A user who is neither teacher nor host is not even asked, so there is no box to answer.
        bar->finishClass();
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(recorder.records.isEmpty());
    }

    void clockTextsFollowTheMeetingClock()
    {
        auto bar = startBar(UserRole::STUDENT, false);
        QSignalSpy elapsed(bar.get(), &InfoPanelModel::elapsedTextChanged);
        QSignalSpy attendance(bar.get(), &InfoPanelModel::attendanceTextChanged);
        // The first and last values are milliseconds of the meeting and of the user's attendance.
        // Both are cut to whole seconds: 90500 gives 90 s, shown as 1:30, and 61000 gives 61 s,
        // shown as 1:01.
        GlobalModel::getInstance()->updateTimeInfo(90500, 6, 61000);
        QCOMPARE(elapsed.count(), 1);
        QCOMPARE(attendance.count(), 1);
        // Persian digits from the Persian table's locale.
        QCOMPARE(bar->elapsedText(), QString::fromUtf8("زمان جلسه: ۱:۳۰"));
        QCOMPARE(bar->attendanceText(), QString::fromUtf8("حضور شما: ۱:۰۱"));
    }

    void clockTextsChangeOncePerShownSecond()
    {
        auto bar = startBar(UserRole::STUDENT, false);
        GlobalModel::getInstance()->updateTimeInfo(90500, 6, 61000);
        // The spies are made after the first report, so the change it caused is not counted.
        QSignalSpy elapsed(bar.get(), &InfoPanelModel::elapsedTextChanged);
        QSignalSpy attendance(bar.get(), &InfoPanelModel::attendanceTextChanged);
        // The clock steps every 100 ms; the shown seconds turn at 91 s and 62 s of the two clocks.
        m_scheduler->advance(400);
        // The clocks stand at 90900 and 61400 ms, still inside the seconds already shown.
        QCOMPARE(elapsed.count(), 0);
        QCOMPARE(attendance.count(), 0);
        m_scheduler->advance(200);
        // At 91100 ms the meeting has reached its next second, while the attendance at 61600 ms
        // has not. Each text signals on its own.
        QCOMPARE(elapsed.count(), 1);
        QCOMPARE(attendance.count(), 0);
        QCOMPARE(bar->elapsedText(), QString::fromUtf8("زمان جلسه: ۱:۳۱"));
        m_scheduler->advance(1300);
        // The 1300 ms bring the clocks to 92400 and 62900 ms, so each text has turned once more.
        QCOMPARE(elapsed.count(), 2);
        QCOMPARE(attendance.count(), 1);
        QCOMPARE(bar->elapsedText(), QString::fromUtf8("زمان جلسه: ۱:۳۲"));
        QCOMPARE(bar->attendanceText(), QString::fromUtf8("حضور شما: ۱:۰۲"));
        // A server report inside the shown second changes nothing either.
        GlobalModel::getInstance()->updateTimeInfo(92100, 6, 62900);
        // The report sets the meeting back from 92400 to 92100 ms, which is still 92 s, and 62900
        // ms is where the attendance already stood.
        QCOMPARE(elapsed.count(), 2);
        QCOMPARE(attendance.count(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_InfoPanel)
#include "tst_InfoPanel.moc"
