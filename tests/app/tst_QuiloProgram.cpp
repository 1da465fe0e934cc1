#include "core/eventmanager/GlobalSharedPropertyManager.h"
#include "core/framework/CommandDispatcher.h"
#include "core/framework/LoginToken.h"
#include "core/framework/Services.h"
#include "core/model/GlobalModel.h"
#include "core/platform/IHostPage.h"
#include "core/platform/TlsSettings.h"
#include "core/util/ObjectTranslator.h"
#include "core/util/Singletons.h"
#include "live/connection/control/ConnectionControl.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/dataaccess/control/DataAccessControl.h"
#include "live/dataaccess/events/FinishClassEvent.h"
#include "protocol/remoting/RemotingAliases.h"
#include "shell/control/GlobalControl.h"
#include "shell/events/ChangeLayoutEvent.h"
#include "shell/events/GetConfigurationEvent.h"
#include "support/FakeShellViews.h"
#include "support/LocalClassServer.h"

#include <QProcess>
#include <QtTest>
#include <memory>

namespace {

/// The hosting page of the in-process teacher: closing the window is only recorded.
class RecordingHostPage : public IHostPage
{
public:
    QString userAgent() const override { return {}; }
    void closeWindow() override { ++closed; }
    int closed = 0;
};

} // namespace

/// The quilo program itself against the local class server: it starts from its launch parameters,
/// runs the start-up chain and opens the class; a second participant in this process teaches.
class tst_QuiloProgram : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocalClassServer> m_server;

    QString httpsHost() const { return QStringLiteral("127.0.0.1:%1").arg(m_server->httpsPort()); }

    /// Starts the program for a user; its log goes to the returned process's standard error.
    std::unique_ptr<QProcess> startProgram(const QString &username)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("ozo.shell.web.info=true;ozo.core.global.info=true"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QStringLiteral(OZO_QUILO_PROGRAM),
                 {QStringLiteral("mode=live"), QStringLiteral("platform=web"), QStringLiteral("username=") + username,
                  QStringLiteral("sessionid=1001"), QStringLiteral("protocol=https:"), QStringLiteral("host=") + httpsHost(),
                  QStringLiteral("logintoken=") + m_server->loginToken(username),
                  QStringLiteral("--base-url"), QStringLiteral("https://%1/Quilo/").arg(httpsHost()),
                  QStringLiteral("--ca-file"), m_server->caFile()});
        return p;
    }

    static bool waitForLine(QProcess *p, QByteArray *log, const QByteArray &line, int timeoutMs = 20000)
    {
        // Waits on the program's output, with the event loop running: the teacher in this process
        // needs it too.
        QSignalSpy output(p, &QProcess::readyReadStandardError);
        QSignalSpy ended(p, &QProcess::finished);
        QElapsedTimer t;
        t.start();
        for (;;) {
            *log += p->readAllStandardError();
            if (log->contains(line))
                return true;
            const qint64 left = timeoutMs - t.elapsed();
            if (p->state() == QProcess::NotRunning || !ended.isEmpty() || left <= 0)
                return false;
            output.wait(int(left));
        }
    }

    static void stop(QProcess *p)
    {
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(5000);
        }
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
    void cleanupTestCase() { m_server.reset(); }

    void opensTheClass()
    {
        auto p = startProgram(QStringLiteral("student2"));
        QByteArray log;
        QVERIFY2(waitForLine(p.get(), &log, "connection status 10"), log.constData());
        QVERIFY2(waitForLine(p.get(), &log, "state main"), log.constData());
        QVERIFY(log.indexOf("connection status 1") < log.indexOf("connection status 2"));
        QVERIFY(log.indexOf("connection status 2") < log.indexOf("connection status 3"));
        stop(p.get());
    }

    void teacherLeadsAStudent()
    {
        // The student is the program; the teacher runs in this process on the same models.
        auto student = startProgram(QStringLiteral("student1"));
        QByteArray studentLog;
        QVERIFY2(waitForLine(student.get(), &studentLog, "state main"), studentLog.constData());

        RecordingHostPage page;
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
        // The teacher has logged in: his token opens the gateway and the media connect.
        QVERIFY(LoginToken::set(m_server->loginToken(QStringLiteral("teacher")),
                                QUrl(QStringLiteral("https://%1/Quilo/").arg(httpsHost()))));
        ConnectionModel *model = ConnectionModel::getInstance();
        GetConfigurationEvent(QStringLiteral("https://%1/Quilo/assets/server.xml").arg(httpsHost())).dispatch();
        QTRY_VERIFY_WITH_TIMEOUT(model->netConnected(), 20000);

        // The root view's creation starts the global area: its object reports, the teacher's own
        // owner key goes out, comes back, and makes him a host; the root view is enabled.
        GlobalModel *teacher = GlobalModel::getInstance();
        QVERIFY(teacher->view());
        QVERIFY(!teacher->view()->isEnabled());
        teacher->initComponents();
        QTRY_VERIFY_WITH_TIMEOUT(teacher->view()->isEnabled(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(teacher->hasPermission(), 10000);

        ChangeLayoutEvent(QStringLiteral("lobby_layout")).dispatch();
        QTRY_COMPARE_WITH_TIMEOUT(teacher->layoutName(), QStringLiteral("lobby_layout"), 10000);
        QVERIFY2(waitForLine(student.get(), &studentLog, "layout lobby_layout"), studentLog.constData());

        FinishClassEvent().dispatch();
        QVERIFY2(waitForLine(student.get(), &studentLog, "connection status -20"), studentLog.constData());
        QTRY_COMPARE_WITH_TIMEOUT(page.closed, 1, 10000);
        QVERIFY(!model->netConnected());

        stop(student.get());
        Singletons::releaseAll();
        IHostPage::install(nullptr);
        LoginToken::clear();
    }
};

QTEST_MAIN(tst_QuiloProgram)
#include "tst_QuiloProgram.moc"
