/*
 * Runs the phone's file browser on real files in a temporary folder that is emptied before each
 * case. A case creates files and folders, points the browser at one of them and compares the
 * listed names, the current folder, the selection and the signals sent. Together the cases cover
 * the type filters, the order of entries, opening, and where going up stops.
 */
#include "shell/mobile/filechooser.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Creates an empty file. Opening a file does not create its folder, so callers make the folder
// first.
void touch(const QString &path)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
}

// Reduces the listing to bare names in the browser's own order, so one comparison checks both
// content and order.
QStringList names(const filechooser &browser)
{
    QStringList out;
    for (const QFileInfo &entry : browser.files())
        out << entry.fileName();
    return out;
}

} // namespace

/// The phone file browser on a temporary folder.
class tst_filechooser : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // Names are ordered by the locale's rules: "Beta" after "aaa", as a person reads them.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Removing the folder and making it again at the same path empties it, so path() stays valid
    // for the whole run.
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    // An extension counts only when all of it equals a known type, in any letter case. The near
    // misses, such as pd or ocx, are pieces of real types and would slip through a search inside a
    // joined list of types.
    void typeIsMatchedWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("document");
        QTest::addColumn<bool>("package");

        QTest::newRow("pdf") << "notes.pdf" << true << false;
        QTest::newRow("upper-case type") << "Report.PDF" << true << false;
        QTest::newRow("pptx") << "slides.pptx" << true << false;
        QTest::newRow("doc") << "old.doc" << true << false;
        QTest::newRow("docx") << "new.docx" << true << false;
        QTest::newRow("ppt") << "talk.ppt" << true << false;
        QTest::newRow("part of a type is not the type") << "half.pd" << false << false;
        QTest::newRow("ending of a type is not the type") << "tail.ocx" << false << false;
        QTest::newRow("a type's dash is no type") << "dash.-" << false << false;
        QTest::newRow("txt") << "notes.txt" << false << false;
        QTest::newRow("xlsx is not shown") << "data.xlsx" << false << false;
        QTest::newRow("no extension") << "README" << false << false;
        QTest::newRow("trailing dot") << "notes." << false << false;
        // The only dot opens the name, so nothing counts as an extension. The next case lists
        // .hidden.docx, where a second dot does start one.
        QTest::newRow("a hidden name is no type") << ".pdf" << false << false;
        QTest::newRow("package") << "lesson.ozo" << false << true;
        QTest::newRow("package in capitals") << "LESSON.OZO" << false << true;
        // Only the part after the last dot decides, so this is a document and not a package.
        QTest::newRow("type after the last dot") << "lesson.ozo.pdf" << true << false;
        QTest::newRow("part of the package type") << "lesson.oz" << false << false;
    }
    void typeIsMatchedWhole()
    {
        QFETCH(QString, name);
        QFETCH(bool, document);
        QFETCH(bool, package);
        // Every name goes through both filters, so a document must also be refused as a package
        // and the other way round.
        QCOMPARE(filechooser::isWanted(name, filechooser::typeShowDoc), document);
        QCOMPARE(filechooser::isWanted(name, filechooser::typeShowOfflineClass), package);
    }

    // Eleven entries are made and six are expected. The hidden folder and four files of other
    // types drop out, while the hidden document stays.
    void filesComeFirstThenVisibleFolders()
    {
        QDir().mkpath(path(QStringLiteral("aaa")));
        QDir().mkpath(path(QStringLiteral("Beta")));
        QDir().mkpath(path(QStringLiteral(".cache")));
        QDir().mkpath(path(QStringLiteral("old.pdf"))); // a folder, whatever its name
        touch(path(QStringLiteral("zzz.pdf")));
        touch(path(QStringLiteral("Report.PDF")));
        touch(path(QStringLiteral("notes.txt")));
        touch(path(QStringLiteral("data.xlsx")));
        touch(path(QStringLiteral("README")));
        touch(path(QStringLiteral(".hidden.docx")));
        touch(path(QStringLiteral("half.pd")));

        filechooser browser;
        // Chooses the document filter. The second browser below leaves this call out and lists
        // packages.
        browser.setTypeOfflineClass(false);
        browser.changeDir(m_dir.path());
        QCOMPARE(names(browser),
                 (QStringList{QStringLiteral(".hidden.docx"), QStringLiteral("Report.PDF"), QStringLiteral("zzz.pdf"),
                              QStringLiteral("aaa"), QStringLiteral("Beta"), QStringLiteral("old.pdf")}));
        QCOMPARE(browser.rowCount(), 6);
        // Files take rows 0 to 2 and folders rows 3 to 5, so row 3 is the first folder and row 2
        // the last file.
        QCOMPARE(browser.data(browser.index(3), filechooser::IsDirectoryRole).toBool(), true);
        QCOMPARE(browser.data(browser.index(2), filechooser::PathRole).toString(), path(QStringLiteral("zzz.pdf")));
        QCOMPARE(browser.selectedIndex(), -1);

        // The package filter on the same folder: no documents, the same folders.
        filechooser packages;
        // Added after the first browser read the folder; the new browser reads it afresh.
        touch(path(QStringLiteral("lesson.ozo")));
        packages.changeDir(m_dir.path());
        QCOMPARE(names(packages), (QStringList{QStringLiteral("lesson.ozo"), QStringLiteral("aaa"),
                                               QStringLiteral("Beta"), QStringLiteral("old.pdf")}));
    }

    void emptyAndUnlistedFolders()
    {
        QDir().mkpath(path(QStringLiteral("only/sub")));
        touch(path(QStringLiteral("only/notes.txt")));
        QDir().mkpath(path(QStringLiteral("empty")));
        filechooser browser;
        browser.changeDir(path(QStringLiteral("only")));
        // The text file is filtered out, but the subfolder is still listed, so the user can go on
        // from a folder without matching files.
        QCOMPARE(names(browser), QStringList{QStringLiteral("sub")});
        browser.changeDir(path(QStringLiteral("empty")));
        // An empty folder is entered like any other; it simply lists nothing.
        QVERIFY(browser.files().isEmpty());
        QCOMPARE(browser.currentDirectory(), path(QStringLiteral("empty")));

        // Not a folder: nothing changes.
        QSignalSpy changed(&browser, &filechooser::currentDirectoryChanged);
        // One path is a file and the other does not exist. Both calls must leave the folder as it
        // was and send no signal.
        browser.changeDir(path(QStringLiteral("only/notes.txt")));
        browser.changeDir(path(QStringLiteral("missing")));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(browser.currentDirectory(), path(QStringLiteral("empty")));
    }

    void openingAFolderShowsIt_openingAFileReportsIt()
    {
        QDir().mkpath(path(QStringLiteral("term1")));
        touch(path(QStringLiteral("term1/week1.ozo")));
        touch(path(QStringLiteral("intro.ozo")));
        filechooser browser;
        // The home folder is set before init(), which opens it.
        browser.setHomeDirectory(m_dir.path());
        browser.init();
        QCOMPARE(names(browser), (QStringList{QStringLiteral("intro.ozo"), QStringLiteral("term1")}));
        QSignalSpy selected(&browser, &filechooser::fileSelected);

        browser.doubleClick(); // nothing selected
        QCOMPARE(selected.count(), 0);
        QCOMPARE(browser.currentDirectory(), m_dir.path());

        // Files come before folders, so index 1 is term1 and index 0 the package.
        browser.setSelectedIndex(1);
        browser.doubleClick();
        QCOMPARE(browser.currentDirectory(), path(QStringLiteral("term1")));
        QCOMPARE(browser.selectedIndex(), -1); // a new folder starts with nothing selected

        browser.setSelectedIndex(0);
        browser.doubleClick();
        QCOMPARE(selected.count(), 1);
        // The first argument of the first signal sent: the full path, not just the name.
        QCOMPARE(selected.at(0).at(0).toString(), path(QStringLiteral("term1/week1.ozo")));
        // Choosing changes nothing in the browser.
        QCOMPARE(browser.currentDirectory(), path(QStringLiteral("term1")));
        QCOMPARE(browser.selectedIndex(), 0);

        browser.setSelectedIndex(7); // outside the list: none
        QCOMPARE(browser.selectedIndex(), -1);
    }

    // Going up has two limits. From desk/a/b it reaches desk/a, then desk, and a third step stays
    // at desk because that is the desktop folder.
    void upStopsAtTheDesktopFolderAndAtTheRoot()
    {
        QDir().mkpath(path(QStringLiteral("desk/a/b")));
        filechooser browser;
        browser.setDesktopDirectory(path(QStringLiteral("desk")));
        browser.changeDir(path(QStringLiteral("desk/a/b")));
        browser.up();
        QCOMPARE(browser.currentDirectory(), path(QStringLiteral("desk/a")));
        browser.up();
        QCOMPARE(browser.currentDirectory(), path(QStringLiteral("desk")));
        // Made only now, so it counts nothing but the step that must be refused.
        QSignalSpy changed(&browser, &filechooser::currentDirectoryChanged);
        browser.up();
        QCOMPARE(browser.currentDirectory(), path(QStringLiteral("desk")));
        QCOMPARE(changed.count(), 0);

        // changeDir() may leave the desktop folder, which bounds only up(); from here the file
        // system's root is the limit.
        browser.changeDir(QDir::rootPath());
        // What the root holds differs between machines, so the listing is compared with one taken
        // just before.
        const QStringList atRoot = names(browser);
        browser.up();
        QCOMPARE(browser.currentDirectory(), QDir::cleanPath(QDir::rootPath()));
        QCOMPARE(names(browser), atRoot);
    }
};

// Only the browser's data is tested, so no GUI application is needed.
QTEST_GUILESS_MAIN(tst_filechooser)
#include "tst_filechooser.moc"
