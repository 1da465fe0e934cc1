/*
 * Builds small archives, unpacks them with PackageUnzip and compares the resulting folder with the
 * expected names and bytes. Data tables drive the tests of kept and skipped entry names and of the
 * size and count limits; other tests feed it a file that is not an archive, a path with no file,
 * and a package made by the system's zip tool. Folders left by successful unpacking are listed in
 * m_made and removed by cleanup() after each test. The unpack() helper adds its folder to that
 * list, so a test that calls unzip() itself has to do the same.
 */
#include "playback/unzip/PackageUnzip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <zip.h>

#include "PackageWriter.h"

using PackageWriter::PackEntry;
using PackageWriter::writePackage;

namespace {

// Sorted, because QDirIterator promises no order; expected lists must therefore be in sorted order
// too. Hidden and System bring in dot files and dangling links, so an unwanted link shows up as an
// extra name. Folders are not listed.
QStringList filesUnder(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

// A file that cannot be opened reads as empty, so a comparison with non-empty content also proves
// that the file is there.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_PackageUnzip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row; when it fails, QtTest does not run the test
    // function.
    void init() { QVERIFY(m_work.isValid()); }
    void cleanup()
    {
        // The const view keeps the range loop from detaching the shared list.
        for (const QString &f : std::as_const(m_made))
            QDir(f).removeRecursively();
        m_made.clear();
    }

    void unpacksEntries_data();
    void unpacksEntries();
    void resolveEntry_data();
    void resolveEntry();
    void refusesOverCaps_data();
    void refusesOverCaps();
    void notAnArchiveFails();
    void eachCallMakesANewFolder();
    void matchesTheZipTool();

private:
    // Writes the entries to a package with a fresh number in its name and unpacks it. The folder
    // is recorded before the caller checks anything, so a failing test is still cleaned up. The
    // helper returns a value, so QVERIFY, which returns nothing on failure, cannot be used here
    // and qFatal stops the run instead.
    PackageUnzip::Result unpack(const QList<PackEntry> &entries, PackageUnzip::Limits limits = {})
    {
        const QString package = m_work.filePath(QStringLiteral("p%1.ozo").arg(++m_packages));
        if (!writePackage(package, entries))
            qFatal("cannot write the test package");
        PackageUnzip::Result r = PackageUnzip(limits).unzip(package);
        if (!r.folder.isEmpty())
            m_made << r.folder;
        return r;
    }

    // One folder serves all the tests of a run; the growing m_packages keeps their package names
    // apart.
    QTemporaryDir m_work;
    QStringList m_made;
    int m_packages = 0;
};

void tst_PackageUnzip::unpacksEntries_data()
{
    QTest::addColumn<QList<PackEntry>>("entries");
    QTest::addColumn<QStringList>("files");       // relative paths that must exist afterwards
    QTest::addColumn<QByteArrayList>("contents"); // their contents, in the same order

    // The entry "events/" is a folder, so it has no counterpart in the file list.
    QTest::newRow("recording tree") << QList<PackEntry>{{"session_info.events", "info"},
                                                        {"events/", ""},
                                                        {"events/C_1_d_global.events", "g"},
                                                        {"media/video#s#bob#1.flv", "FLV"}}
                                    << QStringList{QStringLiteral("events/C_1_d_global.events"),
                                                   QStringLiteral("media/video#s#bob#1.flv"),
                                                   QStringLiteral("session_info.events")}
                                    << QByteArrayList{"g", "FLV", "info"};
    QTest::newRow("one top folder kept") << QList<PackEntry>{{"x/session_info.events", "info"}}
                                         << QStringList{QStringLiteral("x/session_info.events")}
                                         << QByteArrayList{"info"};
    // The first name climbs one level at once; the second goes down one and up two, which also
    // ends one level above the folder. Both are passed over without failing the package, so "ok"
    // must still arrive.
    QTest::newRow("parent steps skipped")
        << QList<PackEntry>{{"../escaped", "bad"}, {"a/../../escaped2", "bad"}, {"ok", "good"}}
        << QStringList{QStringLiteral("ok")} << QByteArrayList{"good"};
    // A parent step alone is no reason to skip: a/../b goes down and up again and ends as b,
    // inside the folder.
    QTest::newRow("inner parent step stays inside")
        << QList<PackEntry>{{"a/../b", "inside"}} << QStringList{QStringLiteral("b")} << QByteArrayList{"inside"};
    QTest::newRow("absolute skipped") << QList<PackEntry>{{"/tmp/quilo-absolute-entry", "bad"}, {"ok", "good"}}
                                      << QStringList{QStringLiteral("ok")} << QByteArrayList{"good"};
    // For this entry the text is the link's target. A link created by mistake would appear in
    // filesUnder() as a second name.
    QTest::newRow("link skipped") << QList<PackEntry>{{"link", "/etc/passwd", true}, {"ok", "good"}}
                                  << QStringList{QStringLiteral("ok")} << QByteArrayList{"good"};
    QTest::newRow("persian names") << QList<PackEntry>{{QStringLiteral("رویدادها/کلاس_یک.events").toUtf8(), "fa"}}
                                   << QStringList{QStringLiteral("رویدادها/کلاس_یک.events")} << QByteArrayList{"fa"};
    // The first content is the longer one on purpose: overwriting without truncating would leave
    // "secondand longer".
    QTest::newRow("same name twice, later wins") << QList<PackEntry>{{"dup", "first and longer"}, {"dup", "second"}}
                                                 << QStringList{QStringLiteral("dup")} << QByteArrayList{"second"};
    // No entries is still a success, with an existing but empty folder.
    QTest::newRow("empty package") << QList<PackEntry>{} << QStringList{} << QByteArrayList{};
}

void tst_PackageUnzip::unpacksEntries()
{
    QFETCH(QList<PackEntry>, entries);
    QFETCH(QStringList, files);
    QFETCH(QByteArrayList, contents);

    const PackageUnzip::Result r = unpack(entries);
    QVERIFY2(r.ok(), qPrintable(r.detail));
    QVERIFY(QFileInfo(r.folder).isDir());
    // The whole list is compared, so a surplus file fails the test just as a lacking one does.
    QCOMPARE(filesUnder(r.folder), files);
    for (int i = 0; i < files.size(); ++i)
        QCOMPARE(readAll(r.folder + QLatin1Char('/') + files.at(i)), contents.at(i));
    // Nothing landed beside the folder or at an absolute name.
    QVERIFY(!QFileInfo::exists(QFileInfo(r.folder).dir().filePath(QStringLiteral("escaped"))));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/quilo-absolute-entry")));
}

void tst_PackageUnzip::resolveEntry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // relative to the folder; empty means skipped

    QTest::newRow("plain") << QStringLiteral("a/b.events") << QStringLiteral("a/b.events");
    QTest::newRow("empty") << QString() << QString();
    // A trailing slash names a folder, which gives no file path to write to.
    QTest::newRow("folder") << QStringLiteral("events/") << QString();
    QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << QString();
    QTest::newRow("climbs out") << QStringLiteral("../x") << QString();
    // Two steps down and three up end at /tmp/x, one level above the folder.
    QTest::newRow("climbs out late") << QStringLiteral("a/b/../../../x") << QString();
    // This resolves to the folder itself, which is inside but cannot be written as a file.
    QTest::newRow("the folder itself") << QStringLiteral("a/..") << QString();
    // Resolves to /tmp/unpackedX/x, which begins with the text "/tmp/unpacked". A prefix check
    // without the closing slash would accept it, so this row depends on the folder name used in
    // resolveEntry().
    QTest::newRow("sibling with same prefix") << QStringLiteral("../unpackedX/x") << QString();
    QTest::newRow("dot segments") << QStringLiteral("./a/./b") << QStringLiteral("a/b");
}

void tst_PackageUnzip::resolveEntry()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // The test does not create this folder; only the resulting path text is compared.
    const QString folder = QStringLiteral("/tmp/unpacked");
    const QString got = PackageUnzip::resolveEntry(folder, name);
    QCOMPARE(got, expected.isEmpty() ? QString() : folder + QLatin1Char('/') + expected);
}

void tst_PackageUnzip::refusesOverCaps_data()
{
    QTest::addColumn<QList<PackEntry>>("entries");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<qint64>("maxEntries");
    QTest::addColumn<PackageUnzip::Failure>("failure");

    // A megabyte of zeros deflates to about a kilobyte: the archive is small, its content is not.
    const QByteArray zeros(1024 * 1024, '\0');
    // 1024 KiB of content against a cap of 512 KiB: the unpacked size must count, as the packed
    // one is far below the cap.
    QTest::newRow("bomb over the size cap")
        << QList<PackEntry>{{"bomb", zeros}} << qint64(512 * 1024) << qint64(10) << PackageUnzip::Failure::TooLarge;
    // Each entry of 1024 KiB fits under 1536 KiB, but together they make 2048 KiB, so the cap has
    // to hold for the package as a whole.
    QTest::newRow("sum over the size cap") << QList<PackEntry>{{"a", zeros}, {"b", zeros}} << qint64(1536 * 1024)
                                           << qint64(10) << PackageUnzip::Failure::TooLarge;
    // The three bytes stay far below the size cap, so only the count, 3 against 2, can cause the
    // refusal.
    QTest::newRow("too many entries") << QList<PackEntry>{{"a", "1"}, {"b", "2"}, {"c", "3"}} << qint64(1024)
                                      << qint64(2) << PackageUnzip::Failure::TooManyEntries;
}

void tst_PackageUnzip::refusesOverCaps()
{
    QFETCH(QList<PackEntry>, entries);
    QFETCH(qint64, maxBytes);
    QFETCH(qint64, maxEntries);
    QFETCH(PackageUnzip::Failure, failure);

    const PackageUnzip::Result r = unpack(entries, PackageUnzip::Limits{maxBytes, maxEntries});
    QVERIFY(!r.ok());
    QCOMPARE(r.failure, failure);
    QVERIFY2(r.folder.isEmpty(), "a refused package leaves no folder");
}

void tst_PackageUnzip::notAnArchiveFails()
{
    const QString path = m_work.filePath(QStringLiteral("text.ozo"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("this is not a zip archive");
    // Closing flushes the text to disk before unzip() reads the file by its path.
    f.close();
    const PackageUnzip::Result r = PackageUnzip().unzip(path);
    QVERIFY(!r.ok());
    QCOMPARE(r.failure, PackageUnzip::Failure::NotAnArchive);
    QVERIFY(!r.detail.isEmpty());

    // A path with no file reports the same failure as a file with the wrong content.
    const PackageUnzip::Result missing = PackageUnzip().unzip(m_work.filePath(QStringLiteral("none.ozo")));
    QCOMPARE(missing.failure, PackageUnzip::Failure::NotAnArchive);
}

void tst_PackageUnzip::eachCallMakesANewFolder()
{
    const QList<PackEntry> entries{{"session_info.events", "x"}};
    const PackageUnzip::Result a = unpack(entries);
    const PackageUnzip::Result b = unpack(entries);
    QVERIFY(a.ok() && b.ok());
    // Equal content must not lead to a shared folder, or removing one result would take the other
    // with it.
    QVERIFY(a.folder != b.folder);
    QVERIFY(a.folder.startsWith(QDir::tempPath()));
}

void tst_PackageUnzip::matchesTheZipTool()
{
    const QString zipTool = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (zipTool.isEmpty())
        QSKIP("the zip tool is not installed");

    // A tree made on disk, packed by the zip tool with a link stored as a link (-y).
    const QString tree = m_work.filePath(QStringLiteral("tree"));
    QVERIFY(QDir().mkpath(tree + QStringLiteral("/events")));
    QVERIFY(QDir().mkpath(tree + QStringLiteral("/media")));
    const QList<QPair<QString, QByteArray>> files{{QStringLiteral("session_info.events"), QByteArray(70000, 'i')},
                                                  {QStringLiteral("events/درس_۱_global.events"), "global"},
                                                  {QStringLiteral("media/video#a#b#1.flv"), QByteArray(200000, 'v')}};
    // Each QFile is destroyed at the end of its round, which flushes and closes it before the zip
    // tool reads the tree.
    for (const auto &[name, content] : files) {
        QFile f(tree + QLatin1Char('/') + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QVERIFY(QFile::link(QStringLiteral("/etc/hostname"), tree + QStringLiteral("/media/link")));

    const QString package = m_work.filePath(QStringLiteral("tool.ozo"));
    QProcess zip;
    // Packing "." from inside the tree keeps the entry names relative to it; without -y the tool
    // would follow the link and store its target as an ordinary file.
    zip.setWorkingDirectory(tree);
    zip.start(zipTool,
              {QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("-y"), package, QStringLiteral(".")});
    QVERIFY(zip.waitForFinished(30000));
    QCOMPARE(zip.exitCode(), 0);

    const PackageUnzip::Result r = PackageUnzip().unzip(package);
    QVERIFY2(r.ok(), qPrintable(r.detail));
    // unzip() was called without the helper, so the folder is handed to cleanup() here.
    m_made << r.folder;
    // The list is built from the written files alone, so media/link must be absent from the
    // unpacked folder.
    QStringList expected;
    for (const auto &file : files) {
        expected << file.first;
        QCOMPARE(readAll(r.folder + QLatin1Char('/') + file.first), file.second);
    }
    expected.sort();
    QCOMPARE(filesUnder(r.folder), expected);
}

QTEST_GUILESS_MAIN(tst_PackageUnzip)
#include "tst_PackageUnzip.moc"
