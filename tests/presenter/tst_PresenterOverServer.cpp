#include "core/framework/CommandDispatcher.h"
#include "core/framework/LoginToken.h"
#include "core/framework/Services.h"
#include "core/model/GlobalModel.h"
#include "core/platform/IHostPage.h"
#include "core/platform/TlsSettings.h"
#include "core/util/ObjectTranslator.h"
#include "live/connection/control/ConnectionControl.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/dataaccess/control/DataAccessControl.h"
#include "presenter/control/PresenterControl.h"
#include "presenter/eventmanager/PresenterSharedPropertyManager.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/model/PresenterModule.h"
#include "presenter/model/PresenterModuleFactory.h"
#include "presenter/pointer/control/PointerControl.h"
#include "presenter/pointer/event/SharePointerMoveEvent.h"
#include "presenter/pointer/model/PointerModel.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "protocol/remoting/RemotingAliases.h"
#include "support/FakeClassClient.h"
#include "shell/control/GlobalControl.h"
#include "shell/events/GetConfigurationEvent.h"
#include "support/FakeShellViews.h"
#include "support/LocalClassServer.h"

#include <QProcess>
#include <QtTest>
#include <memory>

namespace {

class SilentHostPage : public IHostPage
{
public:
    QString userAgent() const override { return {}; }
    void closeWindow() override {}
};

constexpr int kWaitMs = 20000;

} // namespace

/// Two participants of one class on the local class server: the teacher in this process adds,
/// fills, switches and closes tabs and shares his pointer; a student, the quilo program itself,
/// follows every change; a student's own writes of presenter keys are refused by the server.
class tst_PresenterOverServer : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocalClassServer> m_server;
    std::unique_ptr<QProcess> m_student;
    QByteArray m_studentLog;

    QString httpsHost() const { return QStringLiteral("127.0.0.1:%1").arg(m_server->httpsPort()); }

    bool studentSays(const QByteArray &line)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < kWaitMs) {
            m_studentLog += m_student->readAllStandardError();
            const qsizetype at = m_studentLog.indexOf(line);
            if (at >= 0) {
                // Later waits look only at what comes after this line.
                m_studentLog = m_studentLog.mid(at + line.size());
                return true;
            }
            if (m_student->state() == QProcess::NotRunning)
                return false;
            QTest::qWait(50);
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<LocalClassServer>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        ObjectTranslator::registerAliases();
        ozo::remoting::registerRemotingAliases();
        TlsSettings::addCaFile(m_server->caFile());
    }
    void cleanupTestCase()
    {
        if (m_student) {
            m_student->terminate();
            if (!m_student->waitForFinished(5000))
                m_student->kill();
        }
        m_server.reset();
    }

    void theStudentFollowsTheTeacher()
    {
        m_student = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"),
                   QStringLiteral("ozo.shell.web.info=true;ozo.presenter.info=true;ozo.presenter.pointer.debug=true"));
        m_student->setProcessEnvironment(env);
        m_student->start(QStringLiteral(OZO_QUILO_PROGRAM),
                         {QStringLiteral("mode=live"), QStringLiteral("platform=web"),
                          QStringLiteral("username=student1"), QStringLiteral("sessionid=1001"),
                          QStringLiteral("protocol=https:"), QStringLiteral("host=") + httpsHost(),
                          QStringLiteral("logintoken=") + m_server->loginToken(QStringLiteral("student1")),
                          QStringLiteral("--base-url"), QStringLiteral("https://%1/Quilo/").arg(httpsHost()),
                          QStringLiteral("--ca-file"), m_server->caFile()});
        QVERIFY2(studentSays("state main"), m_studentLog.constData());

        SilentHostPage page;
        IHostPage::install(&page);
        FakeShellViews views;
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")},
                                    {QStringLiteral("protocol"), QStringLiteral("https:")},
                                    {QStringLiteral("host"), httpsHost()},
                                    {QStringLiteral("platform"), QStringLiteral("web")},
                                    {QStringLiteral("username"), QStringLiteral("teacher")},
                                    {QStringLiteral("sessionid"), QStringLiteral("1001")}});
        Services::getInstance()->addService(QStringLiteral("confService"), new HttpService);
        GlobalControl global;
        DataAccessControl dataAccess;
        ConnectionControl connection;
        PresenterControl presenterControl;
        PointerControl pointerControl;
        WhiteboardModel::install();
        // The teacher has logged in: his token opens the gateway and the media connect.
        QVERIFY(LoginToken::set(m_server->loginToken(QStringLiteral("teacher")),
                                QUrl(QStringLiteral("https://%1/Quilo/").arg(httpsHost()))));
        GetConfigurationEvent(QStringLiteral("https://%1/Quilo/assets/server.xml").arg(httpsHost())).dispatch();
        QTRY_VERIFY_WITH_TIMEOUT(ConnectionModel::getInstance()->netConnected(), kWaitMs);
        GlobalModel *teacherGlobal = GlobalModel::getInstance();
        teacherGlobal->initComponents();
        QTRY_VERIFY_WITH_TIMEOUT(teacherGlobal->hasPermission(), kWaitMs);

        PresenterModel *model = PresenterModel::getInstance();
        model->initComponents();
        QTRY_VERIFY_WITH_TIMEOUT(model->connected(), kWaitMs);
        QVERIFY(model->hasPermission());

        // Add a tab: both sides make the placeholder at 0 and show the share panel.
        model->addPanel();
        QTRY_COMPARE_WITH_TIMEOUT(model->presenterState(), QStringLiteral("init_state"), kWaitMs);
        QVERIFY2(studentSays("presenter state init_state"), m_studentLog.constData());
        model->share(QStringLiteral("blank"));
        QTRY_COMPARE_WITH_TIMEOUT(model->presenterState(), QStringLiteral("whiteboard_state"), kWaitMs);
        QVERIFY2(studentSays("presenter state whiteboard_state"), m_studentLog.constData());

        // The pointer: the teacher takes the pointer tool and moves over the board.
        PointerModel *pointer = PointerModel::getInstance();
        pointer->initComponents();
        QTRY_VERIFY_WITH_TIMEOUT(pointer->connected(), kWaitMs);
        model->setCurrentTool(WhiteboardModel::POINTER);
        QTRY_VERIFY_WITH_TIMEOUT(pointer->enabled(), kWaitMs);
        QVERIFY2(studentSays("pointer sharing on"), m_studentLog.constData());
        SharePointerMoveEvent(OzoPoint{0.25, 0.5}).dispatch();
        QVERIFY2(studentSays("pointer at 0.25 0.5"), m_studentLog.constData());

        // A second tab, back to the first, then close the first: everyone ends on the second.
        model->addPanel();
        QTRY_COMPARE_WITH_TIMEOUT(model->currentTabIndex(), 1, kWaitMs);
        QVERIFY2(studentSays("current tab 1"), m_studentLog.constData());
        model->choosePanel(0);
        QVERIFY2(studentSays("current tab 0"), m_studentLog.constData());
        model->closePanel(0);
        QTRY_COMPARE_WITH_TIMEOUT(model->currentTabIndex(), 1, kWaitMs);
        QVERIFY2(studentSays("visible tabs 1"), m_studentLog.constData());
        QVERIFY2(studentSays("current tab 1"), m_studentLog.constData());
        QCOMPARE(model->visibleTabs().size(), 1);

        // A second student on a plain connection writes presenter and pointer keys: refused.
        FakeClassClient rogue;
        const QString sessionName = teacherGlobal->session()->getName();
        rogue.connectTo(m_server->url(), FakeClassClient::connectArguments(QStringLiteral("student2"), sessionName, 1, false,
                                                            m_server->loginToken(QStringLiteral("student2"))));
        QTRY_VERIFY_WITH_TIMEOUT(rogue.connectDone(), kWaitMs);
        const QString presenterObject = sessionName + QStringLiteral("_presenter");
        auto reg = rogue.call(QStringLiteral("registerSharedObject"), {sessionName, presenterObject, true});
        QTRY_VERIFY_WITH_TIMEOUT(reg->answered, kWaitMs);
        rogue.use(presenterObject);
        QTRY_VERIFY_WITH_TIMEOUT(!rogue.eventsOf(presenterObject).isEmpty(), kWaitMs);
        rogue.write(presenterObject, QStringLiteral("current_panel#"), 0.0);
        rogue.write(presenterObject, QStringLiteral("panel_state#1"), true);
        rogue.write(presenterObject, QStringLiteral("@grant#student2"), true);
        QTest::qWait(500);
        QTRY_VERIFY_WITH_TIMEOUT(m_server->log().contains(QStringLiteral("refused")), kWaitMs);
        QCOMPARE(model->currentTabIndex(), 1);
        QVERIFY(!model->isTabClosed(1));
        QCOMPARE(model->mSharedPropertyManager()->getValueByPrefixParams(QStringLiteral("current_panel"), {}),
                 QVariant(1.0));

        m_student->terminate();
        m_student->waitForFinished(5000);
        m_student.reset();
        PointerModel::releaseInstance();
        PresenterModel::releaseInstance();
        PresenterModuleFactory::releaseInstance();
        ConnectionModel::releaseInstance();
        GlobalModel::releaseInstance();
        CommandDispatcher::releaseInstance();
        Services::releaseInstance();
        IHostPage::install(nullptr);
        LoginToken::clear();
    }
};

QTEST_MAIN(tst_PresenterOverServer)
#include "tst_PresenterOverServer.moc"
