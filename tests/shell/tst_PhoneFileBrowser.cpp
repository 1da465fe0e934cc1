/*
 * Drives the mobile edition through its real window, from start screen to file browser, content
 * chooser and sessions pop-up. Before a test runs, a fresh application, engine and window are
 * built; afterwards they are taken down and the shared singletons released. The tests find items
 * by object name, click them or call the browser directly, then check what comes out the other
 * end: a signal, a recorded upload, an alert or a quit. The files they browse are made once, in a
 * temporary home folder, so the expected names and row numbers depend on that set. Dialogs and
 * choosers leave the screen before they are deleted, hence the guarded pointers and retrying
 * checks.
 */
#include "core/alert/Alert.h"
#include "core/assets/IAssetsFactory.h"
#include "core/platform/IAppLifecycle.h"
#include "core/platform/INativeFileChooser.h"
#include "live/dataaccess/events/GetSessionEvent.h"
#include "live/dataaccess/hooks/RunningSessionsPresenter.h"
#include "live/dataaccess/model/FileSelect.h"
#include "live/dataaccess/model/IFileRequester.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "shell/AppFont.h"
#include "shell/QmlPlugins.h"
#include "shell/kavro2_final.h"
#include "shell/mobile/filechooser.h"
#include "shell/mobile/myDialog.h"
#include "shell/platform/QuickFileChooser.h"
#include "support/FakeAlertPresenter.h"
#include "support/ShellFixture.h"
#include "support/ShellQmlFixture.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

#include "protocol/amf/Amf0.h"
#include "support/FakeLifecycle.h"

#include <zip.h>

namespace {

// Opening for writing creates the file with no content. The check returns from this helper alone:
// a failure is recorded, but the caller runs on to its next line.
void touch(const QString &path)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
}

/// A saved-session package holding the session information file.
void makePackage(const QString &path)
{
    int error = 0;
    // ZIP_TRUNCATE drops whatever an existing archive at this path held, so the package starts
    // empty.
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(z);
    // One AMF0 object, as the server writes it.
    ozo::amf::Amf0Writer writer;
    writer.write(QVariantMap{{QStringLiteral("totalTime"), 1000.0},
                             {QStringLiteral("groupNo"), 1.0},
                             {QStringLiteral("dateTime"), QStringLiteral("D")},
                             {QStringLiteral("courseCode"), QStringLiteral("C1")}});
    // The bytes must stay in this local until zip_close(): the buffer source is given without a
    // copy (the last argument 0 also leaves ownership here), and libzip reads it when the archive
    // is written.
    const QByteArray info = writer.take();
    QVERIFY(zip_file_add(z, "session_info.events", zip_source_buffer(z, info.constData(), zip_uint64_t(info.size()), 0),
                         0) >= 0);
    // Closing is what writes the archive to disk; until then the entry is only queued, so a write
    // error shows up here.
    QCOMPARE(zip_close(z), 0);
}

// One row of the running sessions list, as nested maps. The times are split into hour and minute:
// 9, 5, 10, 30 gives a mustBeginDate of {hour 9, minute 5} and a mustEndDate of {hour 10, minute
// 30}. The id is a double, which is why the test that joins a session expects 22.0.
QVariantMap sessionRow(double id, const QString &course, int fromHour, int fromMinute, int toHour, int toMinute)
{
    const auto clock = [](int hour, int minute) {
        return QVariantMap{{QStringLiteral("hour"), hour}, {QStringLiteral("minute"), minute}};
    };
    return {
        {QStringLiteral("classSessionForNow"), id},
        {QStringLiteral("courseCode"), course},
        {QStringLiteral("teacher"), QStringLiteral("مریم احمدی")},
        {QStringLiteral("sessionForNow"), QVariantMap{{QStringLiteral("mustBeginDate"), clock(fromHour, fromMinute)},
                                                      {QStringLiteral("mustEndDate"), clock(toHour, toMinute)}}}};
}

// Stands at the receiving end of a content pick and keeps the path of each upload; the choice of a
// file already on the server is ignored.
class Requester : public QObject, public IFileRequester
{
public:
    using QObject::QObject;
    // In order of arrival and with repeats kept, so that picking the same file twice counts as
    // two.
    QStringList uploads;
    void existingFileSelected(File *) override {}
    void fileUploadSelected(const QString &localFile) override { uploads << localFile; }
};

} // namespace

/// The phone file browser in its dialog over the mobile edition's start screen: opening a
/// saved-session package from it, and the content chooser's phone upload through it.
class tst_PhoneFileBrowser : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // The HOME of the process before the tests, put back once they have run.
    QByteArray m_realHome;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<kavro2_final> m_app;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<FakeAlertPresenter> m_alerts;
    // Records requests to quit instead of ending the test process. It is installed by address, so
    // it is a member that outlives each application.
    FakeLifecycle m_lifecycle;

    QString home(const QString &name) const { return m_home.filePath(name); }

    // Looks at the direct children of the pop-up layer and returns the first dialog there. Null
    // means that no dialog is on screen, even if one that was closed is still waiting to be
    // deleted.
    myDialog *openDialog() const
    {
        QQuickItem *layer = findItem(m_window->contentItem(), QStringLiteral("popUpLayer"));
        if (!layer)
            return nullptr;
        const QList<QQuickItem *> children = layer->childItems();
        for (QQuickItem *child : children) {
            if (auto *dialog = qobject_cast<myDialog *>(child))
                return dialog;
        }
        return nullptr;
    }
    /// The system's chooser that the content chooser opened beside the browser.
    static QObject *systemChooser()
    {
        // The cast gives null when no chooser is open and also when the current one is of another
        // kind, so callers have a single case to test for.
        auto *chooser = dynamic_cast<QuickFileChooser *>(INativeFileChooser::current());
        return chooser ? chooser->dialog() : nullptr;
    }
    /// The user cancels the system's chooser; the content chooser and the browser stay.
    static void cancelSystemChooser()
    {
        QPointer<QObject> dialog = systemChooser();
        QVERIFY(dialog);
        // The dialog is known here only as a QObject, so its reject() is called by name.
        QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
        // The chooser lets go of its dialog within the call; the object itself is deleted later,
        // from the event loop.
        QVERIFY(!systemChooser());
        // Gone with its modal layer, so the taps reach what lies under it.
        QTRY_VERIFY(dialog.isNull());
    }

    // The names in the browser's own order, so comparing them checks the sorting as well as the
    // filter.
    QStringList shown(const filechooser *browser) const
    {
        QStringList out;
        for (const QFileInfo &entry : browser->files())
            out << entry.fileName();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppFont::install();
        // The browser starts in the user's home folder: a folder of the test's own.
        m_realHome = qgetenv("HOME");
        // Set before the first application is built, since the browser reads its start folder from
        // the environment.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        makePackage(home(QStringLiteral("lesson.ozo")));
        // An empty file with the right ending: it is listed like a package but cannot be opened as
        // one.
        touch(home(QStringLiteral("broken.ozo")));
        touch(home(QStringLiteral("notes.pdf")));
        // A kind that the browser does not list, though the system's chooser can still pick it.
        touch(home(QStringLiteral("budget.xlsx")));
        // The folder has to exist before the next line, because libzip does not create the folders
        // of a path.
        QDir().mkpath(home(QStringLiteral("درس‌ها")));
        makePackage(home(QStringLiteral("درس‌ها/جلسه دوم.ozo")));
    }
    void cleanupTestCase() { qputenv("HOME", m_realHome); }

    void init()
    {
        m_alerts = std::make_unique<FakeAlertPresenter>();
        // A new value clears the quits recorded by the test before, while the address that gets
        // installed stays the same.
        m_lifecycle = FakeLifecycle();
        IAppLifecycle::install(&m_lifecycle);
        m_engine = std::make_unique<QQmlEngine>();
        m_app = std::make_unique<kavro2_final>(QStringLiteral("0.1.0"), home(QStringLiteral(".prefs.ade")));
        m_window.reset(m_app->createWindow(m_engine.get()));
        QVERIFY(m_window);
        // No icons before start(): this shows that the start itself installs them and that the
        // last cleanup left none behind.
        QVERIFY(!GlobalModel::assetsFactory());
        m_app->start();
        // Clicks and screenshots need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // The window with its QML items goes first, while the application and the engine behind
        // them still exist. The singletons are released after that, when nothing on screen uses
        // them.
        m_window.reset();
        m_app.reset();
        m_engine.reset();
        releaseShellSingletons();
        m_alerts.reset();
        IAppLifecycle::install(nullptr);
    }

    void theStartInstallsEveryPhoneIconSet()
    {
        IAssetsFactory *factory = GlobalModel::assetsFactory();
        QVERIFY(factory);
        QVERIFY(factory->globalAssets());
        QVERIFY(factory->connectionAssets());
        QVERIFY(factory->attendanceAssets());
        QVERIFY(factory->presenterAssets());
        QVERIFY(factory->pointerAssets());
        QVERIFY(factory->whiteboardAssets());
        QVERIFY(factory->mediaAssets());
    }

    void thePhoneEditionListsRunningSessionsInItsPopUp()
    {
        // Keeps the session id carried by each GET_SESSION event, in the order sent.
        CommandRecorder recorder(GetSessionEvent::GET_SESSION,
                                 [](Event &e) { return QVariant(e.as<GetSessionEvent>()->sessionId); });
        QVERIFY(RunningSessionsPresenter::show({sessionRow(11, QStringLiteral("MATH1"), 8, 0, 9, 30),
                                                sessionRow(22, QStringLiteral("PHYS2"), 9, 5, 10, 30)},
                                               true));
        QQuickItem *layer = findItem(m_window->contentItem(), QStringLiteral("popUpLayer"));
        QVERIFY(layer);
        QPointer<QQuickItem> list = findItem(layer, QStringLiteral("mobileSessionsWindow"));
        QVERIFY(list);
        // 600 by 400 asked, fitted to the phone's width, centred.
        QCOMPARE(list->size(), QSizeF(400, 400));
        // The list is as wide as the window, so x is 0. With 400 of height and 200 above it, it is
        // centred in a height of 800: (800 - 400) / 2 = 200.
        QCOMPARE(list->position(), QPointF(0, 200));
        auto *rows = findItem(list, QStringLiteral("sessionList"));
        QTRY_COMPARE(rows->property("count").toInt(), 2);
        QQuickItem *second = nullptr;
        // A list view creates its rows late and returns null for one that does not exist yet.
        // Waiting for the button to have a width as well makes sure that the click below has a
        // real target.
        QTRY_VERIFY(QMetaObject::invokeMethod(rows, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, second), Q_ARG(int, 1)) &&
                    second && findItem(second, QStringLiteral("joinButton"))->width() > 0);
        saveArtifact(m_window.get(), QStringLiteral("phone-sessions-fa.png"));

        clickItem(m_window.get(), findItem(second, QStringLiteral("joinButton")));
        // The second row has the id 22. A list of exactly one record also shows that one click
        // sends one event.
        QCOMPARE(recorder.records, QVariantList{22.0});
        QTRY_VERIFY(list.isNull()); // off the screen at once, then gone
    }

    // Follows the whole path by clicks: the start screen's button, into a folder and back up, a
    // tap on a package, then opening it. The unpacked session on disk and the launch parameters
    // are checked at the end.
    void theOpenFileButtonOpensAPackageFromTheBrowser()
    {
        clickItem(m_window.get(), findItem(m_window->contentItem(), QStringLiteral("openFileButton")));
        QPointer<myDialog> dialog = openDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isOpen());
        auto *browser = dialog->findChild<filechooser *>();
        QVERIFY(browser);
        QCOMPARE(browser->currentDirectory(), QDir::cleanPath(m_home.path()));
        // Packages first, then the visible folders; no documents, no hidden folder.
        QCOMPARE(shown(browser), (QStringList{QStringLiteral("broken.ozo"), QStringLiteral("lesson.ozo"),
                                              QStringLiteral("درس‌ها")}));
        auto *list = qobject_cast<QQuickItem *>(findItem(dialog, QStringLiteral("fileList")));
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), 3);

        // Into the folder and back up with the buttons.
        browser->setSelectedIndex(2);
        // The dialog lays itself out after it opens: click only once it has.
        QVERIFY(QQuickTest::qWaitForPolish(m_window.get()));
        // Row 2 is the folder, and on a folder the open button goes into it rather than opening a
        // package.
        clickItem(m_window.get(), findItem(dialog, QStringLiteral("openButton")));
        QTRY_COMPARE(shown(browser), QStringList{QStringLiteral("جلسه دوم.ozo")});
        QVERIFY(QQuickTest::qWaitForPolish(m_window.get()));
        clickItem(m_window.get(), findItem(dialog, QStringLiteral("upButton")));
        QTRY_COMPARE(browser->currentDirectory(), QDir::cleanPath(m_home.path()));

        // A tap selects the row; the screenshot shows it selected.
        QQuickItem *row = nullptr;
        // Row 1 is lesson.ozo, the package with real content; row 0 is the broken one.
        QTRY_VERIFY(QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 1)) &&
                    row);
        clickItem(m_window.get(), row);
        QTRY_COMPARE(browser->selectedIndex(), 1);
        saveArtifact(m_window.get(), QStringLiteral("phone-file-browser-fa.png"));

        // Taken before the package opens, to compare with the factory in place afterwards.
        IAssetsFactory *factory = GlobalModel::assetsFactory();
        QSignalSpy opened(m_app.get(), &kavro2_final::packageOpened);
        clickItem(m_window.get(), findItem(dialog, QStringLiteral("openButton")));
        // Checked without waiting: unpacking and the signal both happen inside the click.
        QCOMPARE(opened.count(), 1);
        // The icon sets the models took at start stay theirs.
        QCOMPARE(GlobalModel::assetsFactory(), factory);
        QVERIFY(m_alerts->messages.isEmpty());
        // The signal carries the folder the package was unpacked to, and the playback factory must
        // read from that same folder.
        const QString folder = opened.at(0).at(0).toString();
        QCOMPARE(OfflinePlaybackFactory::baseFile(), folder);
        QVERIFY(QFile::exists(folder + QStringLiteral("/session_info.events")));
        // The whole map is compared, so a launch parameter left over from the live mode would fail
        // here.
        QCOMPARE(GlobalModel::initParams(), (QVariantMap{{QStringLiteral("mode"), QStringLiteral("playback")}}));
        // The browser has done its work and goes.
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(!openDialog());
        // The unpacked folder outlives the dialog, so the test removes it itself.
        QDir(folder).removeRecursively();
    }

    void aRefusedPackageLeavesTheBrowserUp()
    {
        m_app->browseForPackage();
        QPointer<myDialog> dialog = openDialog();
        QVERIFY(dialog);
        auto *browser = dialog->findChild<filechooser *>();
        QSignalSpy opened(m_app.get(), &kavro2_final::packageOpened);
        // Must come before the double click that causes the warning. Qt Test also fails the test
        // if the announced message never arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("package refused")));
        browser->setSelectedIndex(0); // broken.ozo
        browser->doubleClick();
        QCOMPARE(m_alerts->messages, QStringList{QStringLiteral("فایل ورودی نامعتبر")});
        QCOMPARE(opened.count(), 0);
        // Unlike after a good package, the dialog stays in the layer, so the user can choose
        // another file.
        QVERIFY(dialog && dialog->isInPopUpLayer());

        // Its close button takes it down at once.
        QTRY_VERIFY(findItem(dialog, QStringLiteral("closeButton"))->width() > 0); // laid out
        clickItem(m_window.get(), findItem(dialog, QStringLiteral("closeButton")));
        // Off the layer within the click; the deletion that the next line waits for comes later.
        QVERIFY(!openDialog());
        QTRY_VERIFY(dialog.isNull());
    }

    void aPhoneDialogComesOverTheContentChooserAndAMessageBoxOverIt()
    {
        Requester requester(this);
        // No class has been joined in this test, so the chooser has no content to list and warns
        // about it while it opens.
        QTest::ignoreMessage(QtWarningMsg, "no class session to list the content of");
        QPointer<FileSelect> select =
            FileSelect::open({QStringLiteral("pdf")}, QStringLiteral("PDF"), &requester, m_window->contentItem());
        QVERIFY(select && select->view());
        // The chooser window has to be fully open first, so that the browser really is the later
        // of the two.
        QTRY_VERIFY(select->view()->property("opened").toBool());
        // Opens the system's chooser and the phone's browser together; the first is cancelled to
        // leave the browser on top.
        select->uploadFromDevice();
        cancelSystemChooser();
        QPointer<myDialog> dialog = openDialog();
        QVERIFY(dialog);
        auto *list = qobject_cast<QQuickItem *>(findItem(dialog, QStringLiteral("fileList")));
        QQuickItem *row = nullptr;
        QTRY_VERIFY(QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0)) &&
                    row);
        QTRY_VERIFY(row->width() > 200); // laid out in the dialog
        // The browser opened last, so it takes the taps, not the chooser window below it.
        auto *browser = dialog->findChild<filechooser *>();
        clickItem(m_window.get(), row);
        QTRY_COMPARE(browser->selectedIndex(), 0);

        // A message box opened after it comes over it.
        QQuickItem *layer = findItem(m_window->contentItem(), QStringLiteral("popUpLayer"));
        // Takes the recording presenter away, so that the next alert builds a real message box
        // with a view.
        Alert::setPresenter({});
        Alert *box = Alert::show(QStringLiteral("فایل پشتیبانی نمی‌شود"), QString(), Alert::OK,
                                 m_window->contentItem());
        QVERIFY(box && box->view());
        // The overlay that carries Qt Quick Controls pop-ups is found by its class name among the
        // children of the content item.
        QQuickItem *overlay = nullptr;
        for (QQuickItem *item : m_window->contentItem()->childItems())
            if (item->inherits("QQuickOverlay"))
                overlay = item;
        QVERIFY(overlay);
        // The higher z is drawn on top: the pop-up layer with the phone dialog must lie below the
        // overlay with the message box.
        QTRY_VERIFY(layer->z() < overlay->z());
        box->press(Alert::OK);
        select->cancel();
        // The chooser was given the address of a local requester. Waiting here keeps the requester
        // alive for as long as the chooser.
        QTRY_VERIFY(select.isNull());
    }

    void thePhoneContentChooserPicksThroughTheBrowser()
    {
        Requester requester(this);
        // Made directly instead of through open(), so the requester is set by hand. Nothing here
        // deletes the chooser: it goes by itself after the pick, which the guarded pointer shows.
        QPointer<FileSelect> select = new FileSelect;
        select->setFileRequester(&requester);
        select->uploadFromDevice();
        cancelSystemChooser();
        QVERIFY(select);
        QPointer<myDialog> dialog = openDialog();
        QVERIFY(dialog);
        auto *browser = dialog->findChild<filechooser *>();
        QVERIFY(browser);
        // The same browser in its other mode: documents and folders are listed, while the packages
        // and the spreadsheet are left out.
        QVERIFY(!browser->isTypeOfflineClass());
        QCOMPARE(shown(browser), (QStringList{QStringLiteral("notes.pdf"), QStringLiteral("درس‌ها")}));

        browser->setSelectedIndex(0);
        // A double click acts on the selected row, so the index is set first.
        browser->doubleClick();
        QCOMPARE(requester.uploads, QStringList{home(QStringLiteral("notes.pdf"))});
        QTRY_VERIFY(select.isNull());                // the chooser window has gone
        QVERIFY(dialog && dialog->isInPopUpLayer()); // the browser's dialog stays

        // A later pick in the browser goes to the same requester.
        browser->doubleClick();
        // The chooser is already deleted by now, so this second upload shows that the browser
        // reaches the requester without it.
        QCOMPARE(requester.uploads.size(), 2);
        QVERIFY(m_alerts->messages.isEmpty());

        // The Back key takes the dialog down, and only the dialog: on the start screen the same
        // key quits the application.
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QVERIFY(!openDialog());
        QVERIFY(m_lifecycle.quits.isEmpty());
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        // With no dialog left to close, the second press asks to quit, with exit code 0.
        QCOMPARE(m_lifecycle.quits, QList<int>{0});
    }

    void theSystemChooserOpensBesideTheBrowser()
    {
        Requester requester(this);
        QPointer<FileSelect> select = new FileSelect;
        select->setFileRequester(&requester);
        select->uploadFromDevice();
        QObject *chooser = systemChooser();
        QVERIFY(chooser);
        QCOMPARE(chooser->property("title").toString(), QStringLiteral("انتخاب فایل محتوا"));
        // One filter for all kinds, which is what allows the spreadsheet below to be picked.
        QCOMPARE(chooser->property("nameFilters").toStringList(), QStringList{QStringLiteral("*")});
        QVERIFY(chooser->property("visible").toBool());
        QPointer<myDialog> dialog = openDialog();
        QVERIFY(dialog);
        // A pick in the system's chooser goes to the requester, the kinds the browser does not show too.
        chooser->setProperty("selectedFile", QUrl::fromLocalFile(home(QStringLiteral("budget.xlsx"))));
        // Setting the file and then raising the accepted signal by name plays the part of the
        // user's choice.
        QVERIFY(QMetaObject::invokeMethod(chooser, "accepted"));
        QCOMPARE(requester.uploads, QStringList{home(QStringLiteral("budget.xlsx"))});
        QVERIFY(!systemChooser());
        // A pick ends the content chooser whichever way it came, but the browser's dialog stays
        // up.
        QTRY_VERIFY(select.isNull());
        QVERIFY(dialog && dialog->isInPopUpLayer());
    }

    void nameFiltersFromAPattern_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("filters");
        QTest::newRow("every kind") << ""
                                    << "*" << QStringList{QStringLiteral("*")};
        QTest::newRow("documents") << "PDF"
                                   << "*.pdf;*.ppt" << QStringList{QStringLiteral("PDF (*.pdf *.ppt)")};
        QTest::newRow("no caption") << ""
                                    << "*.ozo" << QStringList{QStringLiteral("(*.ozo)")};
        QTest::newRow("an empty pattern is every kind") << "x"
                                                        << "" << QStringList{QStringLiteral("*")};
    }
    // A pattern splits at its semicolons and goes in brackets after the caption: "PDF" with
    // "*.pdf;*.ppt" gives "PDF (*.pdf *.ppt)". Without a caption there is no leading space. For
    // "*" or an empty pattern the result is just "*", and the caption is dropped.
    void nameFiltersFromAPattern()
    {
        QFETCH(QString, caption);
        QFETCH(QString, pattern);
        QTEST(QuickFileChooser::nameFilters(caption, pattern), "filters");
    }
};

// Supplies main(), which runs the private slots. The moc include after it is needed because the
// class with Q_OBJECT is declared in a source file.
QTEST_MAIN(tst_PhoneFileBrowser)
#include "tst_PhoneFileBrowser.moc"
