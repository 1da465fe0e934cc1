/*
 * Runs the content chooser against a real local server: PDFs are made on the spot, uploaded or put
 * straight into the class folder, and the progress states, tab keys and slide images that come out
 * are compared. One server and one connection serve the whole run, while init and cleanup give
 * each test its own presenter, alert list and file listing. Progress models are looked up by
 * document name and convert mode and stay until cleanupTestCase, so a test can see the state an
 * earlier one left. The second test depends on that, and on the slides the first one produced.
 * Answers arrive through the event loop, so results are awaited with a time limit before they are
 * compared.
 */
#include "support/FakeFileChooser.h"
#include "support/FakePresenterContent.h"

#include "core/alert/Alert.h"
#include "core/framework/CommandDispatcher.h"
#include "core/framework/LoginToken.h"
#include "core/framework/Services.h"
#include "core/model/GlobalModel.h"
#include "core/platform/TlsSettings.h"
#include "core/seams/MediaConnectionProvider.h"
#include "core/util/ObjectTranslator.h"
#include "core/vo/File.h"
#include "live/connection/control/ConnectionControl.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/dataaccess/control/DataAccessControl.h"
#include "live/dataaccess/hooks/ContentHooks.h"
#include "live/dataaccess/hooks/DataAccessSetup.h"
#include "live/dataaccess/model/ContentFileList.h"
#include "live/dataaccess/model/FileSelect.h"
#include "live/dataaccess/model/SimpleContentFileRequester.h"
#include "live/progress/events/CheckContentResultEvent.h"
#include "playback/model/PlaybackModel.h"
#include "protocol/remoting/RemotingAliases.h"
#include "shell/control/GlobalControl.h"
#include "shell/events/GetConfigurationEvent.h"
#include "support/LocalClassServer.h"
#include "support/ServerAnswer.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

/// The content files of a class against the local class server: a teacher uploads a PDF and
/// follows its conversion to one slide per page, chooses stored documents converted or not, and
/// sees the failures.
class tst_ContentFiles : public QObject
{
    Q_OBJECT

    static inline const QStringList kDocuments = {
        QStringLiteral("pdf"),  QStringLiteral("ppt"),  QStringLiteral("pptx"),
        QStringLiteral("pps"),  QStringLiteral("ppsx"), QStringLiteral("doc"),
        QStringLiteral("docx"), QStringLiteral("xls"),  QStringLiteral("xlsx")};
    static inline const QString kCaption = QStringLiteral("PDF, Word, PowerPoint, Excel");

    // Declared ahead of the controls, so that when the test object is destroyed the server is the
    // last of them to go.
    LocalClassServer m_server;
    // Holds the documents as they lie on the user's computer; the folder is deleted together with
    // the test object.
    QTemporaryDir m_files;
    std::unique_ptr<GlobalControl> m_global;
    std::unique_ptr<DataAccessControl> m_dataAccess;
    std::unique_ptr<ConnectionControl> m_connection;
    std::unique_ptr<FakePresenterContent> m_presenter;
    // Stands in for the system dialog. A test puts the path to hand back in answer before it
    // starts an upload; patterns gathers the filters it was asked for, across tests.
    FakeFileChooser m_chooser;
    // Filled by the alert presenter set in initTestCase and emptied before each test, so a test
    // can compare the whole list.
    QStringList m_alerts;

    // The class's folder on the server's disk. The originals lie in contents below it, and the
    // slides in converted_simple, one folder per document.
    QString repository() const { return QDir(m_server.dataDir()).filePath(QStringLiteral("repo/classes/PHY101_1")); }

    /// A PDF of that many A4 pages, each with its number written large.
    QString makePdf(const QString &name, int pages)
    {
        // The file carries exactly the name given, because the upload tests are about what happens
        // to that name.
        const QString path = m_files.filePath(name);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // At 72 dots per inch one unit is one point, so an A4 page measures about 595 by 842
        // units, the rectangle in which the number is centred below.
        writer.setResolution(72);
        QPainter painter(&writer);
        for (int i = 1; i <= pages; ++i) {
            // The writer starts with its first page open. Three pages therefore take two calls;
            // calling it for page one as well would leave a blank page in front.
            if (i > 1)
                writer.newPage();
            painter.setFont(QFont(QStringLiteral("Sans"), 96));
            painter.drawText(QRect(0, 0, 595, 842), Qt::AlignCenter, QString::number(i));
        }
        // Ending the painter completes the PDF on disk, so the path returned names a finished
        // document.
        painter.end();
        return path;
    }

    /// Puts a file straight into the class's content folder, as an earlier upload would have.
    void store(const QString &source, const QString &name)
    {
        // This goes to the server's disk directly, without the upload request, so the server
        // learns of the document only by listing the folder.
        const QString folder = QDir(repository()).filePath(QStringLiteral("contents"));
        QVERIFY(QDir().mkpath(folder));
        // QFile::copy refuses to overwrite, so a copy left by an earlier call has to go first. The
        // result is ignored because usually there is nothing to remove.
        QFile::remove(QDir(folder).filePath(name));
        QVERIFY(QFile::copy(source, QDir(folder).filePath(name)));
    }

    /// Opens the chooser and waits for the listing to show the document; returns its row.
    int openAndFind(FileSelect *select, const QString &name)
    {
        Q_UNUSED(select);
        // Stays -1 when the name does not turn up within ten seconds; to choose() that is the same
        // as no selection.
        int row = -1;
        // Waiting this way keeps the event loop running, without which the listing's answer could
        // not arrive.
        QTest::qWaitFor(
            [&] {
                const QList<File *> files = ContentFileList::instance()->files();
                // The search does not stop at the first hit, so the last row wins when a name is
                // listed twice.
                for (int i = 0; i < files.size(); ++i) {
                    if (files.at(i)->name() == name)
                        row = i;
                }
                return row >= 0;
            },
            10000);
        return row;
    }

    // A folder that does not exist gives an empty list, which the tests read as not converted. The
    // order is by plain text, so slide-10 would come before slide-2; the documents here have three
    // pages at most.
    QStringList slidesOf(const QString &name) const
    {
        return QDir(QDir(repository()).filePath(QStringLiteral("converted_simple/") + name))
            .entryList(QDir::Files, QDir::Name);
    }

private Q_SLOTS:
    // The order matters: the server must run before its ports and addresses can be asked for, and
    // its certificate file, the login and the start parameters are in place before the
    // configuration is requested.
    void initTestCase()
    {
        ObjectTranslator::registerAliases();
        ozo::remoting::registerRemotingAliases();
        QVERIFY(m_files.isValid());
        // Availability answers come late, so a test can change the current tab while one is on its way.
        QVERIFY2(m_server.start({QStringLiteral("--fault-remoting-late"), QStringLiteral("checkAvailability:700")}),
                 qPrintable(m_server.errorString()));
        // The https requests below go to a server whose certificate is vouched for by its own
        // authority file, so that file is added before the first of them.
        TlsSettings::addCaFile(m_server.caFile());
        // The teacher has logged in on the web side; uploads and remoting carry his session.
        QVERIFY(LoginToken::set(m_server.loginToken(QStringLiteral("teacher")),
                                m_server.webUrl(QStringLiteral("https"), QStringLiteral("/Quilo/"))));
        const QString host = QStringLiteral("127.0.0.1:%1").arg(m_server.httpsPort());
        // The host includes the port, which is known only now that the server has started.
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")},
                                    {QStringLiteral("protocol"), QStringLiteral("https:")},
                                    {QStringLiteral("host"), host},
                                    {QStringLiteral("platform"), QStringLiteral("web")},
                                    {QStringLiteral("username"), QStringLiteral("teacher")},
                                    {QStringLiteral("sessionid"), QStringLiteral("1001")}});
        Services::getInstance()->addService(QStringLiteral("confService"), new HttpService);
        m_global = std::make_unique<GlobalControl>();
        m_dataAccess = std::make_unique<DataAccessControl>();
        m_connection = std::make_unique<ConnectionControl>();
        // Dispatching only sets things going. The next line waits up to 20 seconds for the
        // connection that results, since the tests take it for granted.
        GetConfigurationEvent(QStringLiteral("https://%1/Quilo/assets/server.xml").arg(host)).dispatch();
        QTRY_VERIFY_WITH_TIMEOUT(ConnectionModel::getInstance()->netConnected(), 20000);
        // Only the address of the member is handed over, so cleanupTestCase has to take it back.
        INativeFileChooser::install(&m_chooser);
        // Each alert is noted and closed at once, so no box waits for a click. The lambda holds
        // this object, which is why cleanupTestCase replaces it.
        Alert::setPresenter([this](Alert *box) {
            m_alerts << box->message();
            box->remove();
        });
    }
    void init()
    {
        // A new presenter has no keys yet, which lets a test compare the complete key list rather
        // than what was added.
        m_presenter = std::make_unique<FakePresenterContent>();
        ContentHooks::setPresenter(m_presenter.get());
        m_alerts.clear();
    }
    void cleanup()
    {
        // The hook is cleared before the presenter is destroyed, so that it does not keep a
        // pointer to a deleted object.
        ContentHooks::setPresenter(nullptr);
        // The requesters live on the whiteboards; they go with them.
        m_presenter.reset();
        // Without this, openAndFind could find its row in the listing that the test before had
        // fetched.
        ContentFileList::releaseInstance();
    }
    void cleanupTestCase()
    {
        INativeFileChooser::install(nullptr);
        Alert::setPresenter({});
        // Released here and not in cleanup, because choosingAConvertedDocumentTakesItsSlideCount
        // reads the state left by the upload test.
        ContentProgressModel::releaseAll();
        m_global.reset();
        m_dataAccess.reset();
        m_connection.reset();
        ConnectionModel::releaseInstance();
        GlobalModel::releaseInstance();
        PlaybackModel::releaseInstance();
        CommandDispatcher::releaseInstance();
        Services::releaseInstance();
        LoginToken::clear();
        // Stops last, so the connection is taken down while its server still answers.
        m_server.stop();
    }

    void anUploadedPdfBecomesOneSlidePerPage()
    {
        const QString name = QStringLiteral("Lecture 1.pdf");
        m_chooser.answer = makePdf(name, 3);
        // The upload will report to this same model, as the name and mode are the same. Fetching
        // it first lets the listeners below see the states from the very beginning.
        ContentProgressModel *progress =
            ContentProgressModel::getProgressModelByConvertMode(name, QStringLiteral("simple"));
        QStringList statuses;
        QList<double> results;
        // The model also changes while its status stays the same, for instance as pages are
        // counted. Only a status that differs from the last one is added, so uploading, uploading,
        // finished becomes uploading, finished.
        QObject::connect(progress, &ProgressModel::change, this, [&] {
            if (!progress->status().isEmpty() && (statuses.isEmpty() || statuses.last() != progress->status()))
                statuses << progress->status();
        });
        progress->addEventListener(
            CheckContentResultEvent::CHECK_CONTENT_RESULT,
            [&](Event &e) { results << e.as<CheckContentResultEvent>()->checkContentResult; }, this);
        // The window may be deleted once it has passed the file on. The guarded pointer then turns
        // null, and the wait below accepts that as well as a closed window.
        QPointer<FileSelect> select = FileSelect::open(kDocuments, kCaption, new SimpleContentFileRequester);
        select->uploadFromComputer();
        QTRY_VERIFY(!select || !select->isOpen());
        // Only the last entry is compared, since the chooser keeps the patterns of all tests in
        // this class.
        QCOMPARE(m_chooser.patterns.last(),
                 QStringLiteral("*.pdf;*.ppt;*.pptx;*.pps;*.ppsx;*.doc;*.docx;*.xls;*.xlsx"));
        // The string is the status, then two page counts. A document of three pages ends at 3/3.
        QTRY_COMPARE_WITH_TIMEOUT(progress->progressString(), QStringLiteral("finished#3/3"), 30000);
        // One result, not one for each step: the slide count comes once, when the conversion is
        // through.
        QCOMPARE(results, QList<double>{3});
        // The upload's fresh text first, then the server's states through to the end.
        QVERIFY2(statuses.size() >= 5, qPrintable(statuses.join(u',')));
        QCOMPARE(statuses.first(), QStringLiteral("uploading"));
        // Between the first and the last state only this one is required by name; the others may
        // vary.
        QVERIFY2(statuses.contains(QStringLiteral("converting_to_swf")), qPrintable(statuses.join(u',')));
        QCOMPARE(statuses.last(), QStringLiteral("finished"));

        // The tab was announced, then marked not ready before the file went up.
        QCOMPARE(m_presenter->keys,
                 (QStringList{QStringLiteral("panel_bg#0=simple*Lecture 1.pdf"), QStringLiteral("file_ready#0=0")}));
        QVERIFY(QFile::exists(QDir(repository()).filePath(QStringLiteral("contents/Lecture 1.pdf"))));
        QCOMPARE(slidesOf(name), (QStringList{QStringLiteral("slide-1.png"), QStringLiteral("slide-2.png"),
                                              QStringLiteral("slide-3.png")}));
        // Fitted into the 800 by 600 board: an A4 page stands 600 high.
        const QImage slide(QDir(repository()).filePath(QStringLiteral("converted_simple/Lecture 1.pdf/slide-1.png")));
        QCOMPARE(slide.height(), 600);
        // The width follows from the page's proportions: 595 / 842 * 600 is 423.99, so 424 pixels.
        QCOMPARE(slide.width(), 424);
    }

    void choosingAConvertedDocumentTakesItsSlideCount()
    {
        const QString name = QStringLiteral("Lecture 1.pdf");
        // The slides come from the upload test. Run alone, this test is skipped, not failed.
        if (slidesOf(name).isEmpty())
            QSKIP("needs the upload of the test before");
        FileSelect *select = FileSelect::open(kDocuments, kCaption, new SimpleContentFileRequester);
        const int row = openAndFind(select, name);
        select->choose(row);
        // The background key is written at once and the second only after the server's delayed
        // answer. Waiting for the number of keys lets a wrong value show up in the comparison
        // below.
        QTRY_COMPARE_WITH_TIMEOUT(m_presenter->keys.size(), 2, 10000);
        QCOMPARE(m_presenter->keys,
                 (QStringList{QStringLiteral("panel_bg#0=simple*Lecture 1.pdf"), QStringLiteral("file_ready#0=3")}));
        QCOMPARE(m_presenter->boards[0].numOfSlides, 3);
        // No conversion: the progress object keeps the earlier end, also after the server has
        // answered a call made after the choice on the connection that carries it.
        QVERIFY(serverAnswersACall(MediaConnectionProvider::current(), 10000));
        // A new conversion would have moved this shared model away from its finished state.
        QCOMPARE(ContentProgressModel::getProgressModelByConvertMode(name, QStringLiteral("simple"))->progressString(),
                 QStringLiteral("finished#3/3"));
    }

    void choosingAStoredDocumentConvertsIt()
    {
        const QString name = QStringLiteral("Stored.pdf");
        // The source has another name, so Stored.pdf exists only in the class folder and not among
        // the user's files.
        store(makePdf(QStringLiteral("stored-source.pdf"), 2), name);
        ContentProgressModel *progress =
            ContentProgressModel::getProgressModelByConvertMode(name, QStringLiteral("simple"));
        QStringList statuses;
        QObject::connect(progress, &ProgressModel::change, this, [&] {
            if (!progress->status().isEmpty() && (statuses.isEmpty() || statuses.last() != progress->status()))
                statuses << progress->status();
        });
        FileSelect *select = FileSelect::open(kDocuments, kCaption, new SimpleContentFileRequester);
        select->choose(openAndFind(select, name));
        // Two pages, so 2/2. The tab's key still says 0, because it was written when no slide
        // existed.
        QTRY_COMPARE_WITH_TIMEOUT(progress->progressString(), QStringLiteral("finished#2/2"), 30000);
        QCOMPARE(m_presenter->keys,
                 (QStringList{QStringLiteral("panel_bg#0=simple*Stored.pdf"), QStringLiteral("file_ready#0=0")}));
        // Nobody uploads a stored document: it waits for its conversion, and is never "uploading".
        QVERIFY2(!statuses.isEmpty(), "no progress was reported");
        QCOMPARE(statuses.first(), QStringLiteral("waiting"));
        QVERIFY2(!statuses.contains(QStringLiteral("uploading")), qPrintable(statuses.join(u',')));
        QCOMPARE(slidesOf(name).size(), 2);
    }

    void aDocumentThatIsNotAPdfIsNotSupported()
    {
        const QString name = QStringLiteral("notes.docx");
        QFile fake(m_files.filePath(name));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        // The text opens with the two letters of a zip archive, as a real docx does, but no
        // archive follows.
        fake.write("PK not really a document");
        // Closing writes the buffered text out before the file is copied.
        fake.close();
        store(fake.fileName(), name);
        FileSelect *select = FileSelect::open(kDocuments, kCaption, new SimpleContentFileRequester);
        select->choose(openAndFind(select, name));
        // Fetching the model after the choice is fine here, because its current status is polled
        // and no change has to be caught.
        ContentProgressModel *progress =
            ContentProgressModel::getProgressModelByConvertMode(name, QStringLiteral("simple"));
        QTRY_COMPARE_WITH_TIMEOUT(progress->status(), QStringLiteral("not_supported"), 20000);
        // The label tells the user in Persian that the file cannot be converted.
        QCOMPARE(progress->label(), QStringLiteral("فایل مورد نظر قابل تبدیل نیست"));
        QVERIFY(slidesOf(name).isEmpty());
    }

    void theAvailabilityGoesToTheTabThatAsked()
    {
        const QString name = QStringLiteral("Ready.pdf");
        store(makePdf(QStringLiteral("ready-source.pdf"), 1), name);
        const QString converted = QDir(repository()).filePath(QStringLiteral("converted_simple/Ready.pdf"));
        QVERIFY(QDir().mkpath(converted));
        // An empty file is enough: the answer is the number of slides, 1 here, and no picture is
        // opened.
        QFile slide(QDir(converted).filePath(QStringLiteral("slide-1.png")));
        QVERIFY(slide.open(QIODevice::WriteOnly));
        slide.close();

        m_presenter->setTab(1, QStringLiteral("blank"), QString());
        QList<double> onSecondTab;
        // Would catch a result delivered to the tab that is current when the answer arrives
        // instead of the one that asked.
        m_presenter->board(1)->addEventListener(CheckContentResultEvent::CHECK_CONTENT_RESULT, [&](Event &e) {
            onSecondTab << e.as<CheckContentResultEvent>()->checkContentResult;
        });
        FileSelect *select = FileSelect::open(kDocuments, kCaption, new SimpleContentFileRequester);
        select->choose(openAndFind(select, name));
        // Once the background is applied, the user moves to another tab while the answer is on its way.
        QTRY_COMPARE(m_presenter->boards[0].file, name);
        // This has to happen within the 700 milliseconds by which the server delays its answer;
        // later, both tabs would give the same outcome.
        m_presenter->currentTab = 1;
        QTRY_COMPARE_WITH_TIMEOUT(m_presenter->keys.size(), 2, 10000);
        // The key names tab 0 although tab 1 is current, and its value is the one slide made
        // above.
        QCOMPARE(m_presenter->keys.last(), QStringLiteral("file_ready#0=1"));
        QCOMPARE(m_presenter->boards[0].numOfSlides, 1);
        QVERIFY(onSecondTab.isEmpty());
    }

    void aFailedUploadIsReported()
    {
        // The server takes no hidden names into the content folder.
        const QString name = QStringLiteral(".hidden.pdf");
        m_chooser.answer = makePdf(name, 1);
        auto *requester = new SimpleContentFileRequester;
        // The spy is attached before the upload starts, so the signal cannot slip by.
        QSignalSpy ended(requester, &ContentFileRequester::uploadEnded);
        FileSelect *select = FileSelect::open(kDocuments, kCaption, requester);
        select->uploadFromComputer();
        QVERIFY(ended.wait(20000));
        QCOMPARE(ended.first().first().toBool(), false);
        // Comparing the whole list also shows that the user is told once and not repeatedly.
        QCOMPARE(m_alerts, QStringList{ContentFileRequester::UPLOAD_FAILED});
        ContentProgressModel *progress =
            ContentProgressModel::getProgressModelByConvertMode(name, QStringLiteral("simple"));
        // Both counts stay at zero because no page was ever converted.
        QTRY_COMPARE_WITH_TIMEOUT(progress->progressString(), QStringLiteral("error#0/0"), 10000);
        QCOMPARE(progress->label(), QStringLiteral("خطا در تبدیل فایل\nلطفا با بخش پشتیبانی تماس بگیرید"));
    }

    // The star is also what separates the mode from the name in a key such as
    // panel_bg#0=simple*Stored.pdf, so a name that contains one could not be read back from it.
    void namesThatCannotTravelAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("star") << QStringLiteral("a*b.pdf");
        QTest::newRow("backslash") << QStringLiteral("a\\b.pdf");
        QTest::newRow("two dots") << QStringLiteral("a..pdf");
        QTest::newRow("quote") << QStringLiteral("a\"b.pdf");
    }
    void namesThatCannotTravelAreRefused()
    {
        QFETCH(QString, name);
        m_chooser.answer = makePdf(name, 1);
        FileSelect *select = FileSelect::open(kDocuments, kCaption, new SimpleContentFileRequester);
        select->uploadFromComputer();
        QTRY_COMPARE(m_alerts, QStringList{ContentFileRequester::INVALID_FILE_NAME});
        // A full round trip on the connection gives a wrongly started upload time to leave a key
        // before the list is checked for being empty.
        QVERIFY(serverAnswersACall(MediaConnectionProvider::current(), 10000));
        QVERIFY(m_presenter->keys.isEmpty());
        // A stored record of such a name is refused the same way.
        File record;
        record.setName(QStringLiteral("x/../y.pdf"));
        // Called without a chooser, so the name check is shown to sit in the requester and to
        // cover both ways in. The first alert came from the upload, this one makes two.
        SimpleContentFileRequester().existingFileSelected(&record);
        QCOMPARE(m_alerts.size(), 2);
        QVERIFY(m_presenter->keys.isEmpty());
    }
};

// Drawing text into a PDF needs fonts, and so the full application object this macro creates.
QTEST_MAIN(tst_ContentFiles)
#include "tst_ContentFiles.moc"
