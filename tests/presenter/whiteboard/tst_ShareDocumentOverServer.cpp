#include "core/alert/Alert.h"
#include "core/framework/CommandDispatcher.h"
#include "core/framework/LoginToken.h"
#include "core/framework/Services.h"
#include "core/model/GlobalModel.h"
#include "core/platform/IHostPage.h"
#include "core/platform/INativeFileChooser.h"
#include "core/platform/TlsSettings.h"
#include "core/util/ObjectTranslator.h"
#include "core/util/Scheduler.h"
#include "live/connection/control/ConnectionControl.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/dataaccess/control/DataAccessControl.h"
#include "live/dataaccess/model/ContentFileList.h"
#include "live/dataaccess/model/FileSelect.h"
#include "live/progress/model/ContentProgressModel.h"
#include "presenter/control/PresenterControl.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/model/PresenterModuleFactory.h"
#include "presenter/pointer/control/PointerControl.h"
#include "presenter/whiteboard/control/WhiteboardControl.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/page/control/WhiteboardPageControl.h"
#include "protocol/remoting/RemotingAliases.h"
#include "shell/control/GlobalControl.h"
#include "shell/events/GetConfigurationEvent.h"
#include "support/FakeShellViews.h"
#include "support/LocalClassServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

class SilentHostPage : public IHostPage
{
public:
    QString userAgent() const override { return {}; }
    void closeWindow() override {}
};

/// The computer's file dialog, picking the file a test names on a later turn of the loop.
class PickingChooser : public INativeFileChooser
{
public:
    QString answer;
    QStringList patterns;
    void browse(const QString &, const QString &filterPattern, Callback callback) override
    {
        patterns << filterPattern;
        const QString file = answer;
        Scheduler::instance().callLater([callback, file] { callback(file); });
    }
};

constexpr int kWaitMs = 30000;

} // namespace

/// The share panel's document choice on the local class server: the teacher in this process picks
/// a PDF from his computer for a new tab, adds and switches tabs meanwhile, and the document still
/// lands on the tab the chooser was opened for, is converted there, and reaches a student, the
/// quilo program itself, with its slide count.
class tst_ShareDocumentOverServer : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocalClassServer> m_server;
    std::unique_ptr<QProcess> m_student;
    QByteArray m_studentLog;
    QTemporaryDir m_files;

    QString httpsHost() const { return QStringLiteral("127.0.0.1:%1").arg(m_server->httpsPort()); }

    bool studentSays(const QByteArray &line)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < kWaitMs) {
            m_studentLog += m_student->readAllStandardError();
            if (m_studentLog.contains(line))
                return true;
            if (m_student->state() == QProcess::NotRunning)
                return false;
            QTest::qWait(50);
        }
        return false;
    }

    QString makePdf(const QString &name, int pages)
    {
        const QString path = m_files.filePath(name);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(72);
        QPainter painter(&writer);
        for (int i = 1; i <= pages; ++i) {
            if (i > 1)
                writer.newPage();
            painter.setFont(QFont(QStringLiteral("Sans"), 96));
            painter.drawText(QRect(0, 0, 595, 842), Qt::AlignCenter, QString::number(i));
        }
        painter.end();
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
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

    void aChosenPdfLandsOnTheTabItWasChosenFor()
    {
        m_student = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"),
                   QStringLiteral("ozo.shell.web.info=true;ozo.presenter.whiteboard.info=true"));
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
        PickingChooser chooser;
        chooser.answer = makePdf(QStringLiteral("Optics.pdf"), 3);
        INativeFileChooser::install(&chooser);
        QStringList alerts;
        Alert::setPresenter([&alerts](Alert *box) {
            alerts << box->message();
            box->remove();
        });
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
        WhiteboardControl whiteboardControl;
        WhiteboardPageControl pageControl;
        WhiteboardModel::install();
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

        // A new tab; the share panel's document choice opens the content chooser for it.
        model->addPanel();
        QTRY_COMPARE_WITH_TIMEOUT(model->presenterState(), QStringLiteral("init_state"), kWaitMs);
        const int chosenFor = model->currentTabIndex();
        model->share(QStringLiteral("simple"));
        QPointer<FileSelect> select = FileSelect::lastOpened();
        QVERIFY(select);
        QCOMPARE(select->extensionFilter(), (QStringList{u"pdf"_s, u"ppt"_s, u"pptx"_s, u"pps"_s, u"ppsx"_s,
                                                         u"doc"_s, u"docx"_s, u"xls"_s, u"xlsx"_s}));

        // Before the file is picked the teacher adds another tab, which becomes current.
        model->addPanel();
        QTRY_VERIFY_WITH_TIMEOUT(model->currentTabIndex() != chosenFor && model->presenterState() == u"init_state"_s,
                                 kWaitMs);
        const int other = model->currentTabIndex();
        select->uploadFromComputer();
        QTRY_VERIFY(!select || !select->isOpen());
        QCOMPARE(chooser.patterns.value(0), QStringLiteral("*.pdf;*.ppt;*.pptx;*.pps;*.ppsx;*.doc;*.docx;*.xls;*.xlsx"));

        // The tab the chooser was opened for gets the document, though it is not current.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<WhiteboardModel *>(model->getModuleByIndex(chosenFor)), kWaitMs);
        auto *board = qobject_cast<WhiteboardModel *>(model->getModuleByIndex(chosenFor));
        QCOMPARE(board->backgroundFile(), QStringLiteral("Optics.pdf"));
        QCOMPARE(model->currentTabIndex(), other);
        QVERIFY(model->isOpenPlaceholder(other));

        // The tab follows the file's progress once the upload starts; switching tabs from then on,
        // while the file goes up and is converted, moves nothing.
        QTRY_VERIFY_WITH_TIMEOUT(board->progressModel(), kWaitMs);
        auto *progress = qobject_cast<ContentProgressModel *>(board->progressModel());
        QVERIFY(progress);
        model->choosePanel(chosenFor);
        QTRY_COMPARE_WITH_TIMEOUT(model->currentTabIndex(), chosenFor, kWaitMs);
        model->choosePanel(other);
        QTRY_COMPARE_WITH_TIMEOUT(model->currentTabIndex(), other, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(progress->progressString(), QStringLiteral("finished#3/3"), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(board->numOfSlides(), 3.0, kWaitMs);
        QCOMPARE(board->backgroundStatus(), WhiteboardModel::BACKGROUND_FILE_AVAILABLE);
        QVERIFY(model->isOpenPlaceholder(other));
        QVERIFY(!model->hasFileReady(other));
        QVERIFY2(alerts.isEmpty(), qPrintable(alerts.join(u'\n')));

        // The student's whiteboard of that tab shows the document with its three slides.
        const QByteArray line = "whiteboard " + QByteArray::number(chosenFor) + " shows Optics.pdf with 3 slides";
        QVERIFY2(studentSays(line), m_studentLog.constData());

        INativeFileChooser::install(nullptr);
        Alert::setPresenter({});
        ContentProgressModel::releaseAll();
        ContentFileList::releaseInstance();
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

QTEST_MAIN(tst_ShareDocumentOverServer)
#include "tst_ShareDocumentOverServer.moc"
