// The upload and conversion servlets in process: what an upload must carry to be stored, the
// names and places refused, the conversion's states in the document's progress object, the
// upload's own body bound, and who may write a progress object.
#include "server/http/HttpRequestParser.h"
#include "server/rtmp/SlotRules.h"
#include "server/storage/Seed.h"
#include "server/storage/SharedObjectStore.h"
#include "server/web/ContentRepository.h"
#include "server/web/ContentServlets.h"
#include "server/web/DocumentConverter.h"
#include "server/web/MultipartForm.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <optional>

using namespace ozo::server;

namespace {

// Tests run the servlets by direct call, with no socket or server around them. init() gives each
// test a seed from demo.json, an empty repository, a shared object store and the servlets, and
// cleanup() takes them down again. Upload tests build a form, pass it to upload(), then look at
// the status, the files on disk and the progress slot in the store. Conversions finish later on a
// worker, so their end is polled for. Other tests call the parser, the converter, the request
// limits and the slot rules on their own, often with one data row per case.
const QString kSession = QStringLiteral("PHY101_1_1402-07-08-10-00");
const QString kRepositoryPath = QStringLiteral("/classes/PHY101_1");
// Starts with dashes of its own, so a delimiter line in the body has six: two that the multipart
// format puts before the boundary and four that belong to it.
const QByteArray kBoundary = "----quiloTestBoundary";

// One part of a form. Whether it is sent as a file depends on fileName being null, not on its
// being empty.
struct Field
{
    QString name;
    QByteArray value;
    QString fileName; ///< set for the file part
};

// Writes each field as a delimiter line, its headers, a blank line and the value, then closes with
// the delimiter followed by two more dashes. Names go in unescaped, so a backslash or semicolon
// reaches the parser as it stands; a double quote in a name would end the quoted text early.
QByteArray multipart(const QList<Field> &fields)
{
    QByteArray body;
    for (const Field &f : fields) {
        body += "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + f.name.toUtf8() + '"';
        // isNull() and not isEmpty(): the "empty name" row of refusedUploads needs a file part
        // with filename="" to be sent, while a plain field has a null name and gets no filename at
        // all.
        if (!f.fileName.isNull())
            body += "; filename=\"" + f.fileName.toUtf8() + "\"\r\nContent-Type: application/octet-stream";
        body += "\r\n\r\n" + f.value + "\r\n";
    }
    return body + "--" + kBoundary + "--\r\n";
}

// Fills in the request by hand instead of parsing one, so there is no Content-Length and no body
// limit applies. The header name is given in lower case.
HttpRequest post(const QByteArray &body, const QByteArray &contentType)
{
    HttpRequest r;
    r.method = "POST";
    r.target = "/Quilo/upload";
    r.version = "HTTP/1.1";
    r.headers = {{"content-type", contentType}};
    r.body = body;
    return r;
}

/// A PDF of one page that takes long to draw: many thousand filled and stroked shapes.
QByteArray heavyPdf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("heavy.pdf"));
    {
        // The inner scope ends the painter first and then the writer, so the PDF is complete on
        // disk before it is read back below.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 40000; ++i) {
            // The product is unsigned and wraps at 32 bits, which scatters the colours from one
            // shape to the next. The OR sets the alpha byte to full, so the brush is opaque.
            painter.setBrush(QColor::fromRgb(QRgb(0xff000000u | quint32(i * 2654435761u))));
            // The remainders keep the shapes within a fixed area while they overlap: i = 300 gives
            // x = 11100 % 9000 = 2100 and y = 27300 % 12000 = 3300.
            painter.drawEllipse(QRectF((i * 37) % 9000, (i * 91) % 12000, 400, 400));
        }
    }
    QFile f(path);
    // A file that cannot be opened gives an empty array, which conversionBounds() checks for
    // before it converts. The bytes are in memory by then, so the temporary folder may go when the
    // function returns.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small PDF with the page number drawn on each page. It returns an empty array if the file
// cannot be read back, so callers check for that first.
QByteArray pdf(int pages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.pdf"));
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        for (int i = 1; i <= pages; ++i) {
            // The writer already stands on a first page when painting begins; a newPage() for i =
            // 1 would leave a blank page in front and make the page count one too high.
            if (i > 1)
                writer.newPage();
            painter.drawText(QPointF(100, 100), QString::number(i));
        }
    }
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The members are built up in init() and taken down in cleanup() around every data row, so no row
// sees files or shared objects of the one before.
class tst_ContentServlets : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::optional<Seed> m_seed;
    std::unique_ptr<ContentRepository> m_repository;
    std::unique_ptr<SharedObjectStore> m_store;
    std::unique_ptr<ContentServlets> m_servlets;

    // A form that is accepted as it stands for the teacher; tests change one thing in it to get a
    // refusal. The order counts: aDocumentIsReplacedOnlyByItsUploaderOrAHost() removes the field
    // at index 5, the action. The file part is named after the folder it goes to.
    QList<Field> uploadFields(const QString &fileName, const QByteArray &data,
                              const QString &uploader = QStringLiteral("teacher"))
    {
        return {{QStringLiteral("uploader"), uploader.toUtf8()},
                {QStringLiteral("uploadPath"), kRepositoryPath.toUtf8()},
                {QStringLiteral("contentType"), "resource"},
                {QStringLiteral("sessionCode"), kSession.toUtf8()},
                {QStringLiteral("version"), "null"},
                {QStringLiteral("action"), "convert"},
                {kRepositoryPath + QStringLiteral("/contents"), data, fileName}};
    }
    // Reads the progress text of a simple conversion. The object's full name is the session code,
    // an underscore and the name made from the file name, so a file called "a" is found under
    // PHY101_1_1402-07-08-10-00_convertprogress_970_simple.
    QString progressOf(const QString &fileName) const
    {
        return m_store
            ->value(kSession + QLatin1Char('_') +
                        ContentServlets::progressObjectName(fileName, QStringLiteral("simple")),
                    QStringLiteral("progress#"))
            .toString();
    }
    // Path on disk of something in the repository. Give it without a leading slash:
    // QDir::filePath() returns an absolute path unchanged, and the check would then look outside
    // the test's folder.
    QString local(const QString &relative) const { return QDir(m_repository->folder()).filePath(relative); }

private Q_SLOTS:
    void init()
    {
        QString error;
        // The path comes from the source tree at build time, so the test needs the sources to be
        // present where it runs. The session, class folder and users named in these tests have to
        // agree with that seed.
        m_seed = Seed::load(QStringLiteral(OZO_SOURCE_DIR "/server/seed/demo.json"), &error);
        QVERIFY2(m_seed, qPrintable(error));
        m_repository = std::make_unique<ContentRepository>(m_dir.filePath(QStringLiteral("repo")),
                                                           m_dir.filePath(QStringLiteral("rec")), *m_seed);
        QVERIFY(m_repository->prepare(&error));
        m_store = std::make_unique<SharedObjectStore>();
        // Comes last because it is handed the other three objects, which therefore have to exist
        // by now.
        m_servlets = std::make_unique<ContentServlets>(*m_seed, *m_repository, *m_store);
    }
    // Takes the objects down in the reverse order of init(), the servlets before the store and
    // repository they were given. The folder is emptied by hand since m_dir lives as long as the
    // test object, and a file left in it would upset the next row.
    void cleanup()
    {
        m_servlets.reset();
        m_store.reset();
        m_repository.reset();
        QDir(m_dir.filePath(QStringLiteral("repo"))).removeRecursively();
    }

    void fileNameCodeMatchesTheClients_data()
    {
        // The expected numbers are the sum of each character's code times ten times its position,
        // counted from one: "a" is 97 * 10 = 970, and "ab" is 97 * 10 + 98 * 20 = 2930.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("object");
        QTest::newRow("a") << QStringLiteral("a") << QStringLiteral("convertprogress_970_simple");
        QTest::newRow("ab") << QStringLiteral("ab") << QStringLiteral("convertprogress_2930_simple");
        // The positions 1 to 2000 add up to 2001000, and 2001000 * 10 * 65535 = 1311355350000.
        // That is far above what 32 bits hold, so a sum kept in an int would give another name.
        QTest::newRow("no 32-bit wrap") << QString(2000, QChar(0xFFFF))
                                        << QStringLiteral("convertprogress_1311355350000_simple");
    }
    void fileNameCodeMatchesTheClients()
    {
        QFETCH(QString, name);
        QFETCH(QString, object);
        QCOMPARE(ContentServlets::progressObjectName(name, QStringLiteral("simple")), object);
    }

    void multipartForms_data()
    {
        QTest::addColumn<QByteArray>("body");
        // The number of parts expected, or -1 where parse() has to fail.
        QTest::addColumn<int>("parts");
        // The file's data holds a line break of its own, so a parser that ends a part at any line
        // break, and not at a delimiter, loses the "y".
        const QByteArray good =
            multipart({{QStringLiteral("a"), "1"}, {QStringLiteral("f"), "x\r\ny", QStringLiteral("n.pdf")}});
        QTest::newRow("two parts") << good << 2;
        // The closing delimiter is 27 bytes long: two dashes, the 21 of the boundary, two dashes
        // and the line end. Cutting 20 leaves its first seven, so the body ends inside it.
        QTest::newRow("cut short") << good.left(good.size() - 20) << -1;
        // Cuts exactly before the closing delimiter. Both parts are whole, yet the form must be
        // refused, because nothing shows that it arrived in full.
        QTest::newRow("no closing delimiter") << good.left(good.lastIndexOf("--" + kBoundary)) << -1;
        QTest::newRow("not a form") << QByteArray("hello") << -1;
        QTest::newRow("part without a disposition")
            << QByteArray("--" + kBoundary + "\r\nContent-Type: text/plain\r\n\r\nx\r\n--" + kBoundary + "--\r\n")
            << -1;
    }
    void multipartForms()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, parts);
        QList<MultipartForm::Part> out;
        const bool ok =
            MultipartForm::parse(body, MultipartForm::boundaryOf("multipart/form-data; boundary=" + kBoundary), &out);
        QCOMPARE(ok, parts >= 0);
        // After a failed parse there is nothing to compare; the checks below need the two parts of
        // the good form.
        if (parts < 0)
            return;
        QCOMPARE(out.size(), parts);
        QCOMPARE(out.last().fileName, QStringLiteral("n.pdf"));
        QCOMPARE(out.last().data, QByteArray("x\r\ny"));
        QVERIFY(!out.first().isFile);
    }

    void refusedUploads_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("uploader");
        // The form field that the row overwrites with value. A null name matches no field, so
        // those rows send the form as uploadFields() made it.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("value");
        // The user of the login, empty for a caller who is not logged in. These rows run with
        // login not required, so the uploader named in the form is what gets judged unless a login
        // contradicts it.
        QTest::addColumn<QString>("loggedIn");
        QTest::addColumn<int>("status");
        QTest::newRow("parent folder") << "../x.pdf"
                                       << "teacher" << QString() << QByteArray() << QString() << 400;
        QTest::newRow("slash") << "sub/x.pdf"
                               << "teacher" << QString() << QByteArray() << QString() << 400;
        QTest::newRow("backslash") << "a\\x.pdf"
                                   << "teacher" << QString() << QByteArray() << QString() << 400;
        QTest::newRow("star") << "a*x.pdf"
                              << "teacher" << QString() << QByteArray() << QString() << 400;
        QTest::newRow("hidden") << ".x.pdf"
                                << "teacher" << QString() << QByteArray() << QString() << 400;
        QTest::newRow("empty name") << ""
                                    << "teacher" << QString() << QByteArray() << QString() << 400;
        QTest::newRow("not a member") << "x.pdf"
                                      << "admin" << QString() << QByteArray() << QString() << 403;
        QTest::newRow("unknown session") << "x.pdf"
                                         << "teacher"
                                         << "sessionCode" << QByteArray("NOPE_1_2") << QString() << 403;
        QTest::newRow("another folder") << "x.pdf"
                                        << "teacher"
                                        << "uploadPath" << QByteArray("/classes/OTHER") << QString() << 403;
        QTest::newRow("someone else's name") << "x.pdf"
                                             << "teacher" << QString() << QByteArray() << "student1" << 403;
        // Same class and same teacher as the accepted form, but with another session code, so the
        // session alone is what makes the difference.
        QTest::newRow("finished session")
            << "x.pdf"
            << "teacher"
            << "sessionCode" << QByteArray("PHY101_1_1402-07-01-10-00") << QString() << 403;
    }
    void refusedUploads()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, uploader);
        QFETCH(QString, field);
        QFETCH(QByteArray, value);
        QFETCH(QString, loggedIn);
        QFETCH(int, status);
        QList<Field> fields = uploadFields(fileName, "%PDF-1.4", uploader);
        for (Field &f : fields) {
            if (f.name == field)
                f.value = value;
        }
        const HttpResponse r =
            m_servlets->upload(post(multipart(fields), "multipart/form-data; boundary=" + kBoundary), loggedIn, false);
        // A bad file name answers 400, a person, session or folder that does not fit answers 403.
        // The checks after it matter as much: a refusal must leave no file and must not have
        // announced a conversion in the store.
        QCOMPARE(r.status, status);
        QVERIFY(QDir(local(QStringLiteral("classes/PHY101_1/contents"))).isEmpty());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("x.pdf"))));
        QVERIFY(m_store->objects().isEmpty());
    }

    void anUploadWithoutLoginIsRefusedWhenLoginIsRequired()
    {
        // The form names the teacher, who may upload here, but the login is empty and the last
        // argument requires one. The name in the form must not stand in for it.
        const HttpResponse r = m_servlets->upload(post(multipart(uploadFields(QStringLiteral("x.pdf"), "%PDF")),
                                                       "multipart/form-data; boundary=" + kBoundary),
                                                  {}, true);
        QCOMPARE(r.status, 403);
    }

    void anUploadIsStoredAndConverted()
    {
        const QByteArray document = pdf(2);
        QVERIFY(!document.isEmpty());
        const HttpResponse r =
            m_servlets->upload(post(multipart(uploadFields(QStringLiteral("Two pages.pdf"), document)),
                                    "multipart/form-data; boundary=" + kBoundary),
                               QStringLiteral("teacher"), true);
        QCOMPARE(r.status, 200);
        QFile stored(local(QStringLiteral("classes/PHY101_1/contents/Two pages.pdf")));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), document);
        // Read as soon as upload() returns, before the test goes back to the event loop. The later
        // states are polled for on the next line, where the macro keeps handling events while it
        // waits.
        QCOMPARE(progressOf(QStringLiteral("Two pages.pdf")), QStringLiteral("waiting#0/0"));
        QTRY_COMPARE_WITH_TIMEOUT(progressOf(QStringLiteral("Two pages.pdf")), QStringLiteral("finished#2/2"), 20000);
        // entryList() sorts by name by default, so the slides come in this order; it holds for
        // fewer than ten pages, after which slide-10 would sort before slide-2.
        QCOMPARE(QDir(local(QStringLiteral("classes/PHY101_1/converted_simple/Two pages.pdf"))).entryList(QDir::Files),
                 (QStringList{QStringLiteral("slide-1.png"), QStringLiteral("slide-2.png")}));
        QCOMPARE(m_repository->availability(kRepositoryPath + QStringLiteral("/converted_simple/Two pages.pdf")), 2.0);
        // Nothing is left of the work folder.
        QCOMPARE(QDir(local(QStringLiteral("classes/PHY101_1/converted_simple")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Two pages.pdf")});
    }

    void conversionRequests_data()
    {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("status");
        // The text that has to appear in the progress object of gone.pdf. Empty means that the row
        // does not look at it, as with the animated mode.
        QTest::addColumn<QString>("progress");
        const QByteArray session = "&sessioncode=" + QUrl::toPercentEncoding(kSession);
        // The request itself is in order, so it answers 200; that the document is missing shows
        // only in the progress object.
        QTest::newRow("missing document")
            << "filepath=%2Fclasses%2FPHY101_1%2Fcontents%2Fgone.pdf&mode=simple" + session << 200
            << QStringLiteral("not_found#0/0");
        QTest::newRow("animated is not supported")
            << "filepath=%2Fclasses%2FPHY101_1%2Fcontents%2Fgone.pdf&mode=animated" + session << 200 << QString();
        // Once decoded, the path begins with the class's content folder and then climbs out of it,
        // to /classes/x.pdf. A check of the beginning alone would let it through.
        QTest::newRow("outside the content folder")
            << "filepath=%2Fclasses%2FPHY101_1%2Fcontents%2F..%2F..%2Fx.pdf&mode=simple" + session << 403 << QString();
        QTest::newRow("another class's folder")
            << "filepath=%2Fclasses%2FOTHER%2Fcontents%2Fx.pdf&mode=simple" + session << 403 << QString();
        QTest::newRow("unknown mode") << "filepath=%2Fclasses%2FPHY101_1%2Fcontents%2Fx.pdf&mode=movie" + session << 400
                                      << QString();
        QTest::newRow("unknown session")
            << QByteArray("filepath=%2Fclasses%2FPHY101_1%2Fcontents%2Fx.pdf&mode=simple&sessioncode=X") << 403
            << QString();
    }
    void conversionRequests()
    {
        QFETCH(QByteArray, form);
        QFETCH(int, status);
        QFETCH(QString, progress);
        HttpRequest r = post(form, "application/x-www-form-urlencoded; charset=UTF-8");
        r.target = "/Quilo/convert";
        QCOMPARE(m_servlets->convert(r, QStringLiteral("teacher"), false).status, status);
        if (!progress.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(progressOf(QStringLiteral("gone.pdf")), progress, 10000);
        // A refused request must not create a progress object, or clients would be shown a
        // conversion that never runs.
        if (status != 200)
            QVERIFY(m_store->objects().isEmpty());
    }

    void aDocumentIsReplacedOnlyByItsUploaderOrAHost_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("ownerKey"); ///< a user made a host through the session's global object
        QTest::addColumn<int>("status");
        QTest::newRow("a student over the teacher's") << "teacher"
                                                      << "student1" << QString() << 409;
        QTest::newRow("a student over another's") << "student2"
                                                  << "student1" << QString() << 409;
        QTest::newRow("the uploader over his own") << "student1"
                                                   << "student1" << QString() << 200;
        QTest::newRow("the teacher over a student's") << "student1"
                                                      << "teacher" << QString() << 200;
        QTest::newRow("a host over the teacher's") << "teacher"
                                                   << "student2"
                                                   << "student2" << 200;
    }
    // Uploads the same file name twice, as first and then as second, and tells by the content on
    // disk which one stayed. A refused replacement answers 409 and must leave the first document
    // untouched.
    void aDocumentIsReplacedOnlyByItsUploaderOrAHost()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, ownerKey);
        QFETCH(int, status);
        const QByteArray type = "multipart/form-data; boundary=" + kBoundary;
        const auto upload = [&](const QString &user, const QByteArray &content) {
            QList<Field> fields = uploadFields(QStringLiteral("lesson.txt"), content, user);
            // Index 5 is the action field in uploadFields(). Without it no conversion is started,
            // so nothing works on the file while it is replaced.
            fields.removeAt(5); // no conversion
            return m_servlets->upload(post(multipart(fields), type), user, true).status;
        };
        QCOMPARE(upload(first, "first"), 200);
        // Has to come between the two uploads: it makes the second user a host after the first
        // document is in place. The row that uses it has student2 replace the teacher's file,
        // which a student without this entry may not do.
        if (!ownerKey.isEmpty())
            m_store->serverWrite(kSession, kSession + QStringLiteral("_global"), QStringLiteral("owner#") + ownerKey,
                                 true);
        QCOMPARE(upload(second, "second"), status);
        QFile stored(local(QStringLiteral("classes/PHY101_1/contents/lesson.txt")));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), status == 200 ? QByteArray("second") : QByteArray("first"));
        // Who uploaded what is not a document of the folder.
        bool refused = false;
        const QVariantList listed = m_repository->list(kRepositoryPath + QStringLiteral("/contents"), &refused);
        // One document although two uploads were made: the replaced one and the record of its
        // uploader must not show up in the list.
        QCOMPARE(listed.size(), 1);
    }

    void dispositionFileNames_data()
    {
        QTest::addColumn<QByteArray>("disposition");
        QTest::addColumn<bool>("wellFormed");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("quoted") << QByteArray("form-data; name=\"f\"; filename=\"n.pdf\"") << true << "n.pdf";
        QTest::newRow("semicolon inside the quotes")
            << QByteArray("form-data; name=\"f\"; filename=\"a;b.pdf\"") << true << "a;b.pdf";
        // The file name comes before the name here, and it contains both separators. Splitting at
        // semicolons before looking at quotes would break it into "x=1" and "y.pdf".
        QTest::newRow("equals sign inside the quotes")
            << QByteArray("form-data; filename=\"x=1; y.pdf\"; name=\"f\"") << true << "x=1; y.pdf";
        // The name is a\b.pdf with a single backslash. The parser must hand it on and not take it
        // as an escape, because it is upload() that refuses such names, as the backslash row of
        // refusedUploads shows.
        QTest::newRow("backslash kept") << QByteArray("form-data; name=\"f\"; filename=\"a\\b.pdf\"") << true
                                        << "a\\b.pdf";
        QTest::newRow("plain token") << QByteArray("form-data; name=f; filename=n.pdf") << true << "n.pdf";
        QTest::newRow("unclosed quote") << QByteArray("form-data; name=\"f\"; filename=\"a") << false << QString();
    }
    void dispositionFileNames()
    {
        QFETCH(QByteArray, disposition);
        QFETCH(bool, wellFormed);
        QFETCH(QString, fileName);
        const QByteArray body =
            "--" + kBoundary + "\r\nContent-Disposition: " + disposition + "\r\n\r\nx\r\n--" + kBoundary + "--\r\n";
        QList<MultipartForm::Part> parts;
        QCOMPARE(MultipartForm::parse(body, kBoundary, &parts), wellFormed);
        if (!wellFormed)
            return;
        QCOMPARE(parts.size(), 1);
        QVERIFY(parts.first().isFile);
        QCOMPARE(parts.first().name, QStringLiteral("f"));
        QCOMPARE(parts.first().fileName, fileName);
    }

    // The same semicolon case through the whole upload: a name cut at the semicolon would still
    // answer 200 but be stored as "a", so the file on disk is checked too.
    void aQuotedNameIsStoredWhole()
    {
        const HttpResponse r = m_servlets->upload(post(multipart(uploadFields(QStringLiteral("a;b.txt"), "text")),
                                                       "multipart/form-data; boundary=" + kBoundary),
                                                  QStringLiteral("teacher"), true);
        QCOMPARE(r.status, 200);
        QVERIFY(QFile::exists(local(QStringLiteral("classes/PHY101_1/contents/a;b.txt"))));
    }

    void conversionBounds_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("maxPages");
        QTest::addColumn<int>("pageMs");
        QTest::addColumn<int>("documentMs");
        QTest::addColumn<QString>("last");
        // Rows take their other bounds from the defaults, so only the bound under test is tight.
        // The casts match the int columns, since QTest insists on the exact type of a column.
        const ConversionLimits normal;
        QTest::newRow("within the bounds")
            << pdf(3) << normal.maxPages << int(normal.pageMs) << int(normal.documentMs) << "finished#3/3";
        QTest::newRow("too many pages") << pdf(3) << 2 << int(normal.pageMs) << int(normal.documentMs) << "error#0/0";
        // A single page, so neither the page count nor, under the default, the time for the
        // document is what stops it; drawing 40000 shapes takes longer than the 1 ms allowed.
        QTest::newRow("a page too slow") << heavyPdf() << normal.maxPages << 1 << int(normal.documentMs) << "error#0/0";
        QTest::newRow("too long in all") << pdf(3) << normal.maxPages << int(normal.pageMs) << 1 << "error#0/0";
    }
    // Calls the conversion directly on the test's own thread, without queue or worker, so the
    // steps are complete when it returns. The returned text and the last reported step must be the
    // same, or a client would be left with a state that is not the final one.
    void conversionBounds()
    {
        QFETCH(QByteArray, document);
        QFETCH(int, maxPages);
        QFETCH(int, pageMs);
        QFETCH(int, documentMs);
        QFETCH(QString, last);
        QVERIFY(!document.isEmpty());
        QTemporaryDir dir;
        DocumentConverter::Job job;
        job.source = dir.filePath(QStringLiteral("d.pdf"));
        job.target = dir.filePath(QStringLiteral("slides"));
        job.mode = QStringLiteral("simple");
        QFile f(job.source);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(document) == document.size());
        // Closing flushes what is still buffered; otherwise the conversion could open a file that
        // is not yet complete.
        f.close();
        QStringList steps;
        const std::atomic_bool cancelled{false};
        ConversionLimits limits;
        limits.maxPages = maxPages;
        limits.pageMs = pageMs;
        limits.documentMs = documentMs;
        QCOMPARE(DocumentConverter::convert(
                     job, dir.filePath(QStringLiteral("work")), [&steps](const QString &s) { steps << s; }, cancelled,
                     limits),
                 last);
        QCOMPARE(steps.last(), last);
        // A conversion given up leaves neither slides nor its work folder behind.
        QCOMPARE(QFileInfo::exists(job.target), last.startsWith(QLatin1String("finished")));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("work"))));
    }

    // Replaces the conversion by one that blocks until the test releases it by name. That makes
    // the scheduling visible without relying on timing: what is in running at a moment shows which
    // queues got a worker.
    void oneUploaderDoesNotHoldAnothersConversions()
    {
        // Conversions that end only when the test lets them: which ones run tells whose turn it is.
        QSet<QString> running;
        QSet<QString> released;
        QMutex lock;
        QStringList started;
        // Runs on the converter's workers, so running, released and started are touched under the
        // lock. The state it captures is declared before the converter, which is therefore
        // destroyed first.
        const DocumentConverter::Convert convert = [&](const DocumentConverter::Job &job, const QString &,
                                                       const std::function<void(const QString &)> &,
                                                       const std::atomic_bool &cancelled) {
            {
                QMutexLocker l(&lock);
                running.insert(job.objectName);
                started << job.objectName;
            }
            // Ends on cancellation too, so that a conversion the test never released can still be
            // stopped, for example after a failed check has left the test early.
            while (!cancelled.load()) {
                QMutexLocker l(&lock);
                if (released.contains(job.objectName))
                    break;
                // Lets go of the lock before yielding, so the test thread can get in to release a
                // name or to look at running.
                l.unlock();
                QThread::yieldCurrentThread();
            }
            // The locker inside the loop is gone by now, also after the break; QMutex is not
            // recursive, and locking it twice here would block for good.
            QMutexLocker l(&lock);
            running.remove(job.objectName);
            return QString();
        };
        QStringList reports;
        DocumentConverter converter([&reports](const DocumentConverter::Job &job,
                                               const QString &p) { reports << job.objectName + QLatin1Char(' ') + p; },
                                    ConversionLimits(), convert);
        const auto job = [](const QString &name, const QString &queue) {
            DocumentConverter::Job j;
            j.objectName = name;
            j.queue = queue;
            return j;
        };
        const auto isRunning = [&](const QString &name) {
            QMutexLocker l(&lock);
            return running.contains(name);
        };
        const auto release = [&](const QString &name) {
            QMutexLocker l(&lock);
            released.insert(name);
        };
        // One student queues three documents; the teacher comes after with one.
        for (const char *name : {"s1", "s2", "s3"})
            QCOMPARE(converter.start(job(QLatin1String(name), QStringLiteral("student"))),
                     DocumentConverter::Start::Queued);
        // s1 is already in the converter, so a second request for the same object must be
        // recognised and not take another place in the queue.
        QCOMPARE(converter.start(job(QStringLiteral("s1"), QStringLiteral("student"))),
                 DocumentConverter::Start::AlreadyThere);
        QCOMPARE(converter.start(job(QStringLiteral("t1"), QStringLiteral("teacher"))),
                 DocumentConverter::Start::Queued);
        // The student's queue runs one at a time, so the teacher's starts at once on the other worker.
        QTRY_VERIFY(isRunning(QStringLiteral("s1")) && isRunning(QStringLiteral("t1")));
        QVERIFY(!isRunning(QStringLiteral("s2")));
        QVERIFY(reports.contains(QStringLiteral("t1 waiting#0/0")));
        release(QStringLiteral("s1"));
        QTRY_VERIFY(isRunning(QStringLiteral("s2")));
        QVERIFY(isRunning(QStringLiteral("t1")));
        // A queue holds a bounded number of documents, the running one included: s2 runs, s3 waits.
        const int last = DocumentConverter::kMaxQueued + 1;
        for (int i = 4; i <= last; ++i)
            QCOMPARE(converter.start(job(QStringLiteral("s%1").arg(i), QStringLiteral("student"))),
                     DocumentConverter::Start::Queued);
        QCOMPARE(converter.start(job(QStringLiteral("s99"), QStringLiteral("student"))),
                 DocumentConverter::Start::QueueFull);
        for (int i = 1; i <= last; ++i)
            release(QStringLiteral("s%1").arg(i));
        release(QStringLiteral("t1"));
        // Waiting for the last document is enough for the student's queue, since it runs one at a
        // time and in order.
        QTRY_VERIFY(!converter.isRunning(QStringLiteral("s%1").arg(last)) &&
                    !converter.isRunning(QStringLiteral("t1")));
        QMutexLocker l(&lock);
        // s1 to the last one, plus t1. The repeated s1 and the refused s99 must not have been
        // started.
        QCOMPARE(started.size(), last + 1);
    }

    void pagesAreFittedIntoTheBoard_data()
    {
        QTest::addColumn<QSizeF>("points");
        QTest::addColumn<QSize>("pixels");
        // The board is 800 by 600, and the smaller of the two scales wins. Here 800 / 595 is 1.34
        // and 600 / 842 is 0.7126, so the height is filled and the width becomes 595 * 0.7126,
        // rounded to 424.
        QTest::newRow("A4 portrait") << QSizeF(595, 842) << QSize(424, 600);
        QTest::newRow("A4 landscape") << QSizeF(842, 595) << QSize(800, 565);
        QTest::newRow("4:3") << QSizeF(720, 540) << QSize(800, 600);
        QTest::newRow("16:9") << QSizeF(960, 540) << QSize(800, 450);
        // A page without a size gives an invalid QSize; there is no scale to work out from zero.
        QTest::newRow("no size") << QSizeF(0, 0) << QSize();
    }
    void pagesAreFittedIntoTheBoard()
    {
        QFETCH(QSizeF, points);
        QFETCH(QSize, pixels);
        QCOMPARE(DocumentConverter::fittedSize(points), pixels);
    }

    void onlyAnUploadMayCarryALargeBody()
    {
        HttpRequestParser::Limits limits;
        limits.maxBodyBytes = 100;
        // Decides by the request's head, before a body has arrived. Its answer goes before
        // maxBodyBytes: the upload of 500 bytes below passes although the general bound is 100.
        limits.bodyLimitFor = [](const HttpRequest &head) {
            return head.target == "/Quilo/upload" ? qint64(1000) : qint64(100);
        };
        const auto head = [](const QByteArray &target, int length) {
            return "POST " + target + " HTTP/1.1\r\nHost: x\r\nContent-Length: " + QByteArray::number(length) +
                   "\r\n\r\n";
        };
        HttpRequestParser upload(limits);
        upload.feed(head("/Quilo/upload", 500) + QByteArray(500, 'x'));
        HttpRequest r;
        QCOMPARE(upload.next(&r), HttpRequestParser::Result::Request);
        QCOMPARE(r.body.size(), 500);
        HttpRequestParser tooLarge(limits);
        // Only the head is fed, no body. The 413 has to come from the announced length, 1001
        // against 1000, so that a body too large is never collected first.
        tooLarge.feed(head("/Quilo/upload", 1001));
        QCOMPARE(tooLarge.next(&r), HttpRequestParser::Result::Error);
        QCOMPARE(tooLarge.errorStatus(), 413);
        HttpRequestParser other(limits);
        // The same 500 bytes that an upload may carry are too many for another target, where the
        // bound stays at 100.
        other.feed(head("/Quilo/gateway", 500));
        QCOMPARE(other.next(&r), HttpRequestParser::Result::Error);
        QCOMPARE(other.errorStatus(), 413);
    }

    void participantsWriteOnlyTheirUploadIntoAProgressObject_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("upload progress") << "progress#" << QVariant(QStringLiteral("uploading#10/100")) << true;
        QTest::newRow("upload failed") << "progress#" << QVariant(QStringLiteral("error#0/0")) << true;
        QTest::newRow("a stored document waits") << "progress#" << QVariant(QStringLiteral("waiting#0/0")) << true;
        // A participant may report on his own upload but must not claim a conversion result, which
        // is for the server to write.
        QTest::newRow("a finished conversion") << "progress#" << QVariant(QStringLiteral("finished#99/99")) << false;
        // The key is right but the value is not a text, so it must be refused.
        QTest::newRow("a number") << "progress#" << QVariant(5.0) << false;
        QTest::newRow("another key") << "other#" << QVariant(QStringLiteral("uploading#1/2")) << false;
    }
    void participantsWriteOnlyTheirUploadIntoAProgressObject()
    {
        QFETCH(QString, slot);
        QFETCH(QVariant, value);
        QFETCH(bool, allowed);
        SharedObjectClient student;
        student.memberId = 7;
        student.username = QStringLiteral("student1");
        QCOMPARE(SlotRules::mayWrite(QStringLiteral("convertprogress_970_simple"), student, slot, value, {}), allowed);
        // The server may write in every row, including those refused to the student, since the
        // conversion states come from it.
        QVERIFY(SlotRules::mayWrite(QStringLiteral("convertprogress_970_simple"), SharedObjectClient::server(), slot,
                                    value, {}));
    }
};

// The tests draw text into PDFs, which needs a GUI application object; QTEST_MAIN creates one when
// the test is built with Qt Gui, and its event loop also serves the polling checks.
QTEST_MAIN(tst_ContentServlets)
#include "tst_ContentServlets.moc"
