#include "core/model/GlobalModel.h"
#include "live/connection/model/ConnectionModel.h"
#include "presenter/control/PresenterControl.h"
#include "presenter/eventmanager/PresenterSharedPropertyManager.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/model/PresenterModule.h"
#include "presenter/pointer/control/PointerControl.h"
#include "presenter/pointer/event/SharePointerMoveEvent.h"
#include "presenter/pointer/model/PointerModel.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "support/ClassJoinFixture.h"
#include "support/FakeClassClient.h"
#include "support/LocalClassServer.h"
#include "support/ParticipantProgram.h"

#include <QtTest>
#include <memory>

namespace {

constexpr int kWaitMs = 20000;

} // namespace

/// Two participants of one class on the local class server: the teacher in this process adds,
/// fills, switches and closes tabs and shares his pointer; a student, the quilo program itself,
/// follows every change; a student's own writes of presenter keys are refused by the server.
class tst_PresenterOverServer : public QObject
{
    Q_OBJECT

    ClassJoinFixture m_class;
    std::unique_ptr<ParticipantProgram> m_student;

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_class.startServer(), qPrintable(m_class.errorString())); }
    void cleanup()
    {
        // The area controllers of a test function are gone by now, before the dispatcher goes.
        m_student.reset();
        m_class.leave();
    }

    void theStudentFollowsTheTeacher()
    {
        m_student = std::make_unique<ParticipantProgram>(QStringLiteral(OZO_QUILO_PROGRAM));
        m_student->start(
            *m_class.server(), QStringLiteral("student1"),
            QStringLiteral("ozo.shell.web.info=true;ozo.presenter.info=true;ozo.presenter.pointer.debug=true"));
        QVERIFY2(m_student->says("state main"), m_student->log().constData());

        QVERIFY2(m_class.join(QStringLiteral("teacher"), kWaitMs), qPrintable(m_class.errorString()));
        PresenterControl presenterControl;
        PointerControl pointerControl;
        WhiteboardModel::install();
        GlobalModel *teacherGlobal = GlobalModel::getInstance();
        m_class.startGlobal();
        QTRY_VERIFY_WITH_TIMEOUT(teacherGlobal->hasPermission(), kWaitMs);

        PresenterModel *model = PresenterModel::getInstance();
        model->initComponents();
        QTRY_VERIFY_WITH_TIMEOUT(model->connected(), kWaitMs);
        QVERIFY(model->hasPermission());

        // Add a tab: both sides make the placeholder at 0 and show the share panel.
        model->addPanel();
        QTRY_COMPARE_WITH_TIMEOUT(model->presenterState(), QStringLiteral("init_state"), kWaitMs);
        QVERIFY2(m_student->says("presenter state init_state"), m_student->log().constData());
        model->share(QStringLiteral("blank"));
        QTRY_COMPARE_WITH_TIMEOUT(model->presenterState(), QStringLiteral("whiteboard_state"), kWaitMs);
        QVERIFY2(m_student->says("presenter state whiteboard_state"), m_student->log().constData());

        // The pointer: the teacher takes the pointer tool and moves over the board.
        PointerModel *pointer = PointerModel::getInstance();
        pointer->initComponents();
        QTRY_VERIFY_WITH_TIMEOUT(pointer->connected(), kWaitMs);
        model->setCurrentTool(WhiteboardModel::POINTER);
        QTRY_VERIFY_WITH_TIMEOUT(pointer->enabled(), kWaitMs);
        QVERIFY2(m_student->says("pointer sharing on"), m_student->log().constData());
        SharePointerMoveEvent(OzoPoint{0.25, 0.5}).dispatch();
        QVERIFY2(m_student->says("pointer at 0.25 0.5"), m_student->log().constData());

        // A second tab, back to the first, then close the first: everyone ends on the second.
        model->addPanel();
        QTRY_COMPARE_WITH_TIMEOUT(model->currentTabIndex(), 1, kWaitMs);
        QVERIFY2(m_student->says("current tab 1"), m_student->log().constData());
        model->choosePanel(0);
        QVERIFY2(m_student->says("current tab 0"), m_student->log().constData());
        model->closePanel(0);
        QTRY_COMPARE_WITH_TIMEOUT(model->currentTabIndex(), 1, kWaitMs);
        QVERIFY2(m_student->says("visible tabs 1"), m_student->log().constData());
        QVERIFY2(m_student->says("current tab 1"), m_student->log().constData());
        // The student may hear of the closed tab before the teacher's own copy does.
        QTRY_COMPARE_WITH_TIMEOUT(model->visibleTabs().size(), 1, kWaitMs);

        // A second student on a plain connection writes presenter and pointer keys: refused.
        FakeClassClient rogue;
        const QString sessionName = teacherGlobal->session()->getName();
        rogue.connectTo(m_class.server()->url(),
                        FakeClassClient::connectArguments(QStringLiteral("student2"), sessionName, 1, false,
                                                          m_class.server()->loginToken(QStringLiteral("student2"))));
        QTRY_VERIFY_WITH_TIMEOUT(rogue.connectDone(), kWaitMs);
        const QString presenterObject = sessionName + QStringLiteral("_presenter");
        auto reg = rogue.call(QStringLiteral("registerSharedObject"), {sessionName, presenterObject, true});
        QTRY_VERIFY_WITH_TIMEOUT(reg->answered, kWaitMs);
        rogue.use(presenterObject);
        QTRY_VERIFY_WITH_TIMEOUT(!rogue.eventsOf(presenterObject).isEmpty(), kWaitMs);
        const QStringList keys{QStringLiteral("current_panel#"), QStringLiteral("panel_state#1"),
                               QStringLiteral("@grant#student2")};
        for (const QString &key : keys)
            rogue.write(presenterObject, key, key == keys.first() ? QVariant(0.0) : QVariant(true));
        // The server has refused every one of them, so none reaches the teacher.
        for (const QString &key : keys)
            QTRY_VERIFY2_WITH_TIMEOUT(
                m_class.server()->log().contains(QStringLiteral("refused student2 writing %1 in ").arg(key)),
                qPrintable(m_class.server()->log().right(2000)), kWaitMs);
        QCOMPARE(model->currentTabIndex(), 1);
        QVERIFY(!model->isTabClosed(1));
        QCOMPARE(model->mSharedPropertyManager()->getValueByPrefixParams(QStringLiteral("current_panel"), {}),
                 QVariant(1.0));
    }

    void aLateJoinerShowsACurrentTabPastTheKnownOnes()
    {
        QVERIFY2(m_class.join(QStringLiteral("teacher"), kWaitMs), qPrintable(m_class.errorString()));
        PresenterControl presenterControl;
        WhiteboardModel::install();
        m_class.startGlobal();
        QTRY_VERIFY_WITH_TIMEOUT(GlobalModel::getInstance()->hasPermission(), kWaitMs);
        PresenterModel *model = PresenterModel::getInstance();
        model->initComponents();
        QTRY_VERIFY_WITH_TIMEOUT(model->connected(), kWaitMs);
        // A class far into its lesson: the current tab is the 71st, and only it has content.
        model->mSharedPropertyManager()->changePanelBackground(70, QStringLiteral("blank"), QString(), false);
        model->mSharedPropertyManager()->changeCurrentPanel(70);
        QTRY_COMPARE_WITH_TIMEOUT(model->currentTabIndex(), 70, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(model->presenterState(), QStringLiteral("whiteboard_state"), kWaitMs);

        // A student who joins now gets the current tab before the tabs' keys, and shows it.
        m_student = std::make_unique<ParticipantProgram>(QStringLiteral(OZO_QUILO_PROGRAM));
        m_student->start(*m_class.server(), QStringLiteral("student1"), QStringLiteral("ozo.presenter.info=true"));
        QVERIFY2(m_student->says("current tab 70"), m_student->log().constData());
        QVERIFY2(m_student->says("presenter state whiteboard_state"), m_student->log().constData());
    }
};

QTEST_MAIN(tst_PresenterOverServer)
#include "tst_PresenterOverServer.moc"
