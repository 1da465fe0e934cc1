/*
 * Each test writes a package file, starts the application object and hands it the path through
 * invoke, as if the user had opened the file. The packageOpened signal then gives the folder used
 * for unpacking, and the checks look at three places: the application's state and alerts, the
 * playback clock, and the files on disk. The temporary area is redirected for the whole run, so
 * its listing before and after an opening shows what that opening added. Views, alerts,
 * permissions and time are fakes.
 */
#include "core/model/GlobalModel.h"
#include "core/platform/IAppLifecycle.h"
#include "core/platform/IPermissions.h"
#include "core/vo/ClassMode.h"
#include "core/vo/ClassSession.h"
#include "playback/lang/PlaybackTexts.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "playback/model/PlaybackModel.h"
#include "playback/model/PlaybackStatus.h"
#include "playback/unzip/UnpackedFolders.h"
#include "shell/kavro2_final.h"
#include "support/FakeAlertPresenter.h"
#include "support/FakeScheduler.h"
#include "support/FakeShellViews.h"
#include "support/ShellFixture.h"

#include "PackageWriter.h"
#include "RecordedFiles.h"
#include "support/FakeLifecycle.h"
#include "support/FakePermissions.h"

#include <QDir>
#include <QDirIterator>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using PackageWriter::PackEntry;

namespace {

// A session of 60000 ms in group 3. With course code C1 its name becomes C1_3_1403-05-01, which
// the event file names must begin with.
QByteArray info(const QString &courseCode)
{
    return RecordedFiles::sessionInfo(60000, 3, u"1403-05-01"_s, u"Physics"_s, courseCode);
}

// Gives paths relative to the folder. Hidden and system entries are included so that an unexpected
// file or a dangling link shows up too, and the list is sorted because the iterator promises no
// order while the expected lists are in sorted order.
QStringList filesUnder(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

} // namespace

Q_DECLARE_METATYPE(QList<PackEntry>)

/// The phone opens saved-session packages, hostile ones included: a sound package replays, a
/// refused one shows a message and leaves the start screen, and nothing is written outside the
/// package's own temporary folder.
class tst_SavedSessionOpening : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    std::unique_ptr<FakeShellViews> m_views;
    std::unique_ptr<FakeAlertPresenter> m_alerts;
    FakeLifecycle m_lifecycle;
    FakePermissions m_permissions;
    // Holds the packages and the preferences file. It is created with the test object, before
    // TMPDIR is changed, so it lies outside m_temp and its files do not appear in the listings of
    // the temporary area.
    QTemporaryDir m_work;
    /// The system's temporary area for this test alone, so that only its own folders show there.
    QTemporaryDir m_temp;
    // Empty when TMPDIR was not set, in which case the variable is removed again at the end.
    QByteArray m_oldTemp;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_temp.isValid());
        m_oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
        // Confirms that Qt follows the variable; if it did not, the later listings would look at
        // the shared temporary area.
        QCOMPARE(QDir::tempPath(), m_temp.path());
    }
    void cleanupTestCase()
    {
        if (m_oldTemp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_oldTemp);
    }
    void init()
    {
        m_scheduler = std::make_unique<FakeScheduler>();
        m_views = std::make_unique<FakeShellViews>();
        IAppLifecycle::install(&m_lifecycle);
        m_permissions.grantsAll = true;
        IPermissions::install(&m_permissions);
        m_alerts = std::make_unique<FakeAlertPresenter>();
    }
    // The singletons and their pending deletions go first, while the fakes they were working with
    // still exist. The lifecycle and permission fakes are members that outlive the row, so they
    // are uninstalled and not freed.
    void cleanup()
    {
        releaseShellSingletons();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_alerts.reset();
        IAppLifecycle::install(nullptr);
        IPermissions::install(nullptr);
        m_views.reset();
        m_scheduler.reset();
        OfflinePlaybackFactory::setBaseFile(QString());
    }

    void packages_data()
    {
        QTest::addColumn<QList<PackEntry>>("entries");
        QTest::addColumn<bool>("replays");
        QTest::addColumn<QStringList>("unpacked"); // files in the folder while it replays

        const QByteArray events = RecordedFiles::events({{u"message#0"_s, 100, u"salam"_s, {}}});
        // The name is the session name from info followed by the area, so it must change together
        // with the values there.
        const QByteArray ev = "events/C1_3_1403-05-01_chat.events";
        QTest::newRow("a sound package replays")
            << QList<PackEntry>{{"session_info.events", info(u"C1"_s)}, {ev, events}} << true
            << QStringList{u"events/C1_3_1403-05-01_chat.events"_s, u"session_info.events"_s};
        // Bad entries do not refuse the package: it replays, and the unpacked list shows that the
        // session info alone was written.
        QTest::newRow("names that climb out or are absolute are skipped")
            << QList<PackEntry>{{"session_info.events", info(u"C1"_s)},
                                {"../../quilo-escaped.txt", "x"},
                                {"events/../../quilo-escaped2.txt", "x"},
                                {"/tmp/quilo-absolute.txt", "x"}}
            << true << QStringList{u"session_info.events"_s};
        // The third field makes the entry a link to the given target. The event file's name is
        // then missing from the unpacked list, so neither the link nor a copy of its target was
        // created.
        QTest::newRow("links are skipped")
            << QList<PackEntry>{{"session_info.events", info(u"C1"_s)}, {ev, "/etc/passwd", true}} << true
            << QStringList{u"session_info.events"_s};
        // Valid events followed by junk bytes: the file is unpacked as it is, and unlike a damaged
        // session info it does not stop the replay.
        QTest::newRow("a damaged event file still replays")
            << QList<PackEntry>{{"session_info.events", info(u"C1"_s)}, {ev, events + "\xff\xfe garbage"}} << true
            << QStringList{u"events/C1_3_1403-05-01_chat.events"_s, u"session_info.events"_s};
        QTest::newRow("no session info") << QList<PackEntry>{{ev, events}} << false << QStringList();
        QTest::newRow("a damaged session info")
            << QList<PackEntry>{{"session_info.events", "\x03\x00garbage"}} << false << QStringList();
        // The course code becomes part of the session name, and that name is used to build event
        // file paths, so ../../C1 would lead out of the folder. The package is refused although
        // its entry names are harmless.
        QTest::newRow("an info file naming a session outside the package")
            << QList<PackEntry>{{"session_info.events", info(u"../../C1"_s)}} << false << QStringList();
        QTest::newRow("an info file naming a session with a control character")
            << QList<PackEntry>{{"session_info.events", info(u"C1\u0001"_s)}} << false << QStringList();
        // The session info counts only at the root of the package, so x/session_info.events is the
        // same as having none.
        QTest::newRow("the tree under one top folder")
            << QList<PackEntry>{{"x/session_info.events", info(u"C1"_s)}} << false << QStringList();
    }
    void packages()
    {
        QFETCH(QList<PackEntry>, entries);
        QFETCH(bool, replays);
        QFETCH(QStringList, unpacked);
        const QString package = m_work.filePath(u"class.ozo"_s);
        QVERIFY(PackageWriter::writePackage(package, entries));
        const QStringList tempBefore = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        kavro2_final app(u"1.0"_s, m_work.filePath(u"prefs.ade"_s));
        app.start();
        // The spy must exist before invoke, because the signal has already been sent when invoke
        // returns. It comes once for a refused package as well, which is how the test learns which
        // folder has to be gone.
        QSignalSpy opened(&app, &kavro2_final::packageOpened);
        app.invoke({package});
        QCOMPARE(opened.count(), 1);
        const QString folder = opened.at(0).at(0).toString();
        PlaybackModel *clock = PlaybackModel::getInstance();
        if (replays) {
            QCOMPARE(app.currentState(), kavro2_final::MAIN);
            QCOMPARE(m_alerts->messages, QStringList());
            QCOMPARE(GlobalModel::getInstance()->classMode(), ClassMode::PLAYBACK);
            QCOMPARE(GlobalModel::getInstance()->session()->getName(), u"C1_3_1403-05-01"_s);
            QCOMPARE(clock->totalTime(), 60000.0);
            QCOMPARE(clock->playbackStatus(), PlaybackStatus::PLAYING);
            QCOMPARE(clock->version(), u"1.0"_s);
            QCOMPARE(filesUnder(folder), unpacked);
        } else {
            QCOMPARE(m_alerts->messages, QStringList{PlaybackTexts::loadFailed()});
            QCOMPARE(app.currentState(), kavro2_final::INIT);
            QVERIFY2(!QFileInfo::exists(folder), "a refused package leaves no folder");
            QCOMPARE(clock->playbackStatus(), PlaybackStatus::PAUSED);
        }
        // Nothing beside the package's own folder (and its claim) appeared in the temporary area.
        QStringList tempAfter = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // Names that were there before are taken out, so what earlier rows left behind is not
        // blamed on this package. The claim is a lock file named after the folder, so it passes
        // the prefix check too.
        for (const QString &name : tempBefore)
            tempAfter.removeAll(name);
        for (const QString &name : std::as_const(tempAfter))
            QVERIFY2(name.startsWith(UnpackedFolders::prefix()), qPrintable(name));
        QVERIFY(!QFileInfo::exists(QDir::tempPath() + u"/quilo-absolute.txt"_s) ||
                tempBefore.contains(u"quilo-absolute.txt"_s));
        QVERIFY(!QFileInfo::exists(m_work.filePath(u"quilo-escaped.txt"_s)));
    }

    // The folder of a run goes at its end; the folders of runs that ended without cleaning up
    // go at the next start, while a folder another running program claims stays.
    void unpackedFoldersGo()
    {
        const QString stale = QDir::tempPath() + u'/' + UnpackedFolders::prefix() + u"staletest"_s;
        QVERIFY(QDir().mkpath(stale + u"/events"_s));
        const QString claimed = QDir::tempPath() + u'/' + UnpackedFolders::prefix() + u"claimedtest"_s;
        QVERIFY(QDir().mkpath(claimed));
        // Plays the other running program: holding the lock file beside the folder is what marks
        // it as claimed. The stale folder has no such lock. The lock must be held until start has
        // done its clearing.
        QLockFile otherRun(claimed + u".lock"_s);
        QVERIFY(otherRun.tryLock(0));

        const QString package = m_work.filePath(u"class.ozo"_s);
        QVERIFY(PackageWriter::writePackage(package, {{"session_info.events", info(u"C1"_s)}}));
        QString folder;
        {
            // The inner block ends the application's life before the folder is looked for again.
            kavro2_final app(u"1.0"_s, m_work.filePath(u"prefs.ade"_s));
            app.start();
            QVERIFY(!QFileInfo::exists(stale));
            QVERIFY(QFileInfo::exists(claimed));
            QSignalSpy opened(&app, &kavro2_final::packageOpened);
            app.invoke({package});
            folder = opened.at(0).at(0).toString();
            // Shows that the folder was really there, without which the check after the block
            // would prove nothing.
            QVERIFY(QFileInfo::exists(folder + u"/session_info.events"_s));
        }
        QVERIFY2(!QFileInfo::exists(folder), "the run's folder goes with the run");
        otherRun.unlock();
        QDir(claimed).removeRecursively();
    }

    // A second package in the same run starts its replay from the start.
    void aSecondPackageStartsAnew()
    {
        const QString first = m_work.filePath(u"first.ozo"_s);
        const QString second = m_work.filePath(u"second.ozo"_s);
        QVERIFY(PackageWriter::writePackage(first, {{"session_info.events", info(u"C1"_s)}}));
        // Course, group, date and length all differ from the first package, so any value carried
        // over would show in the checks below.
        QVERIFY(PackageWriter::writePackage(
            second, {{"session_info.events", RecordedFiles::sessionInfo(9000, 4, u"D2"_s, u"Chem"_s, u"C2"_s)}}));
        kavro2_final app(u"1.0"_s, m_work.filePath(u"prefs.ade"_s));
        app.start();
        QSignalSpy opened(&app, &kavro2_final::packageOpened);
        app.invoke({first});
        PlaybackModel *clock = PlaybackModel::getInstance();
        m_scheduler->advance(2000);
        QCOMPARE(clock->elapsedTime(), 2000.0);
        app.invoke({second});
        QCOMPARE(opened.count(), 2);
        QVERIFY(!QFileInfo::exists(opened.at(0).at(0).toString()));
        QCOMPARE(GlobalModel::getInstance()->session()->getName(), u"C2_4_D2"_s);
        QCOMPARE(clock->totalTime(), 9000.0);
        QCOMPARE(clock->elapsedTime(), 0.0);
        QCOMPARE(clock->playbackStatus(), PlaybackStatus::PLAYING);
        // One tick gives exactly 250; time kept from the first replay would give 2250.
        m_scheduler->advance(250);
        QCOMPARE(clock->elapsedTime(), 250.0);
    }
};

QTEST_MAIN(tst_SavedSessionOpening)
#include "tst_SavedSessionOpening.moc"
