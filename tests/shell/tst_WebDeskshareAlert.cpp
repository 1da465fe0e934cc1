/*
 * Plays a teacher whose shared object reports a desk-share stream, and watches the notice that the
 * web edition opens for it. start() builds the window, the desk-share fixture and the callback
 * through which the model opens a notice; the cases then report keys or click buttons and count
 * the notices on the screen. Language and asset makers are process-wide, so cleanup() puts them
 * back after each row.
 */
#include "presenter/assets/IPresenterAssets.h"
#include "presenter/assets/PresenterMobileAssets.h"
#include "presenter/deskshare/DeskshareFixture.h"
#include "presenter/deskshare/assets/IDeskshareAssets.h"
#include "presenter/deskshare/lang/IDeskshareLanguage.h"
#include "presenter/pointer/assets/IPointerAssets.h"
#include "shell/QmlPlugins.h"
#include "shell/events/LaunchDesktopEvent.h"
#include "shell/model/InfoPanelModel.h"
#include "shell/model/WebDeskshareAlert.h"
#include "support/ShellFixture.h"
#include "support/ShellQmlFixture.h"

using namespace Qt::StringLiterals;

/// The web edition's desk-share notice offscreen, and the information bar's share-screen button
/// by edition: one notice at a time, its launch and close buttons, screenshots in both languages.
class tst_WebDeskshareAlert : public QObject
{
    Q_OBJECT
    QmlWindowFixture m_qml;
    // Made in start(), since the platform differs by row, and freed in cleanup() before the window
    // closes.
    std::unique_ptr<DeskshareFixture> f;

    QQuickItem *item(const QString &name) const { return m_qml.item(name); }

    /// Every notice's view seen so far.
    QList<QPointer<QObject>> m_seen;

    /// Notices shown over the window: the views seen so far that still stand and are visible.
    int shownNotices()
    {
        // Only the current notice can be asked for, so its view is remembered on each call. A
        // notice that has been replaced but still stands is therefore counted, provided this was
        // called while it was the current one.
        if (WebDeskshareAlert *alert = WebDeskshareAlert::shown()) {
            if (alert->view() && !m_seen.contains(alert->view()))
                m_seen << alert->view();
        }
        int n = 0;
        // A destroyed view has turned null and adds nothing, and neither does one that is hidden.
        for (const QPointer<QObject> &view : std::as_const(m_seen))
            n += view && view->property("visible").toBool() ? 1 : 0;
        return n;
    }

    // Language and assets are chosen before the window opens and the model is built, so both start
    // out with them.
    void start(const QString &platform, const QString &language = {})
    {
        DeskshareModel::useLanguage(language);
        PresenterMobileAssets::install();
        QVERIFY(m_qml.open());
        f = std::make_unique<DeskshareFixture>(u"teacher"_s, true, platform);
        // Without this callback the model would have no way to the real notice, and reporting a
        // stream would leave shown() null.
        DeskshareModel::installWebNoticeOpener([] { WebDeskshareAlert::open(); });
    }

private Q_SLOTS:
    // The notice's message contains the version, and the case builds its expected text from the
    // same value.
    void initTestCase() { QCoreApplication::setApplicationVersion(u"1.4"_s); }

    // A notice still open is deleted first, while the window and the model stand. The empty makers
    // undo what start() installed, so one row's assets do not reach the next.
    void cleanup()
    {
        if (WebDeskshareAlert *alert = WebDeskshareAlert::shown())
            delete alert;
        m_seen.clear();
        f.reset();
        m_qml.close();
        DeskshareModel::useLanguage({});
        MobileAssetsFactory::installMaker<IPresenterAssets>({});
        MobileAssetsFactory::installMaker<IPointerAssets>({});
        MobileAssetsFactory::installMaker<IDeskshareAssets>({});
    }

    void oneNoticeAtATime_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("fa") << QString();
        QTest::newRow("en") << u"en"_s;
    }

    void oneNoticeAtATime()
    {
        QFETCH(QString, language);
        start(u"web"_s, language);
        // The grant for sara comes first; the stream name reported next carries her name at its
        // end.
        f->reportKey(u"@grant#sara"_s, true);
        f->reportKey(u"stream_name#"_s, u"a____sara"_s);
        QPointer<WebDeskshareAlert> first = WebDeskshareAlert::shown();
        QVERIFY(first);
        // Besides waiting for the notice, this call records the first view, so it would still be
        // counted after its replacement.
        QTRY_COMPARE(shownNotices(), 1);
        // The guarded pointer tells later whether the view was destroyed; the plain one is for
        // reading properties while it stands.
        QPointer<QObject> firstView = first->view();
        QObject *view = first->view();
        QVERIFY(view->property("modal").toBool());
        QCOMPARE(view->property("width").toInt(), WebDeskshareAlert::WIDTH);
        QCOMPARE(view->property("height").toInt(), WebDeskshareAlert::HEIGHT);
        QCOMPARE(item(u"webDeskshareMessage"_s)->property("text").toString(),
                 f->model->mLang()->BROWSER_HINT(QCoreApplication::applicationVersion(), false));
        saveArtifact(m_qml.window(), u"web-deskshare-notice-%1.png"_s.arg(language.isEmpty() ? u"fa"_s : language));

        // A new stream brings a new notice in place of the shown one.
        f->reportKey(u"stream_name#"_s, u"b____sara"_s);
        // The new notice must be there as soon as the key is reported, while the old one and its
        // view may take some turns of the event loop to go.
        QVERIFY(WebDeskshareAlert::shown() && WebDeskshareAlert::shown() != first.data());
        QTRY_VERIFY(!first);
        QTRY_VERIFY(!firstView);
        QTRY_COMPARE(shownNotices(), 1);

        // Launch asks for the desktop edition each time and leaves the notice open.
        CommandRecorder launches(LaunchDesktopEvent::LAUNCH_DESKTOP);
        clickItem(m_qml.window(), item(u"webDeskshareLaunch"_s));
        clickItem(m_qml.window(), item(u"webDeskshareLaunch"_s));
        QCOMPARE(launches.records.size(), 2);
        QCOMPARE(shownNotices(), 1);

        clickItem(m_qml.window(), item(u"webDeskshareClose"_s));
        // The notice is given up at once, but its view may still be closing, so the count is
        // waited for.
        QVERIFY(!WebDeskshareAlert::shown());
        QTRY_COMPARE(shownNotices(), 0);
        // Opened directly this time, to try the second close button, the one in the title.
        WebDeskshareAlert::open();
        QTRY_COMPARE(shownNotices(), 1);
        clickItem(m_qml.window(), item(u"webDeskshareTitleClose"_s));
        QTRY_COMPARE(shownNotices(), 0);
    }

    // The same button has three outcomes: the desktop edition opens its window, the web edition
    // the notice, and the phone neither.
    void shareScreenButtonByEdition_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("window");
        QTest::addColumn<bool>("notice");
        QTest::newRow("desktop") << u"desktop"_s << true << false;
        QTest::newRow("web") << u"web"_s << false << true;
        QTest::newRow("phone") << u"mobile"_s << false << false;
    }

    void shareScreenButtonByEdition()
    {
        QFETCH(QString, platform);
        QFETCH(bool, window);
        QFETCH(bool, notice);
        start(platform);
        // Made in C++ and not by the QML engine, so the case itself calls componentComplete(),
        // after the model is set.
        InfoPanelModel bar;
        bar.setModel(GlobalModel::getInstance());
        bar.componentComplete();
        QCOMPARE(bar.deskshareModel(), f->model);
        bar.shareScreen();
        QCOMPARE(f->model->windowShown(), window);
        // Compared in every row, so a notice opened in the wrong edition fails as well as one that
        // is missing.
        QCOMPARE(WebDeskshareAlert::shown() != nullptr, notice);
        if (window)
            QTRY_VERIFY(f->model->window()->property("visible").toBool());
        if (notice)
            QTRY_COMPARE(shownNotices(), 1);
    }
};

QTEST_MAIN(tst_WebDeskshareAlert)
#include "tst_WebDeskshareAlert.moc"
