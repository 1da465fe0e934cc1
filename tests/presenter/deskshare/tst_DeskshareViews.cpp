/*
 * Runs the desk-share model and its QML window offscreen for a viewer, a publisher and a
 * participant who gains the grant. start() opens the QML window first and then builds the
 * DeskshareFixture, whose reportKey() plays the server's reports into the model. The tests read
 * the outcome from the window's properties, the container's state and the calls the connector
 * recorded. Language, name lookup and asset makers are static settings, so start() sets them and
 * cleanup() takes them back after each row.
 */
#include "presenter/assets/IPresenterAssets.h"
#include "presenter/assets/PresenterMobileAssets.h"
#include "presenter/deskshare/DeskshareFixture.h"
#include "presenter/deskshare/assets/IDeskshareAssets.h"
#include "presenter/deskshare/lang/IDeskshareLanguage.h"
#include "presenter/deskshare/view/DeskshareContainer.h"
#include "presenter/model/PresenterModuleFactory.h"
#include "presenter/pointer/assets/IPointerAssets.h"
#include "shell/QmlPlugins.h"
#include "support/ShellQmlFixture.h"

using namespace Qt::StringLiterals;

/// The desk-share window offscreen: a viewer's hint with the publisher's name, the publisher's
/// settings and their buttons, the window's own close, and screenshots in Persian and English.
class tst_DeskshareViews : public QObject
{
    Q_OBJECT
    QmlWindowFixture m_qml;
    std::unique_ptr<DeskshareFixture> f;

    QQuickItem *item(const QString &name) const { return m_qml.item(name); }
    QObject *window() const { return f->model->window(); }

    /// A window with a QML root, so the desk-share window finds its engine when the model is made.
    void start(const QString &user, bool host, const QString &language = {})
    {
        // Set before the model is made, so the window is built in this language from the start.
        DeskshareModel::useLanguage(language);
        PresenterMobileAssets::install();
        QVERIFY(m_qml.open());
        // Only sara has a full name, and every other username gives a null QString. The viewer's
        // hint can thus be checked against a name that differs from the username.
        PresenterModuleFactory::installFullNameLookup(
            [](const QString &username) { return username == u"sara"_s ? u"سارا احمدی"_s : QString(); });
        f = std::make_unique<DeskshareFixture>(user, host, u"desktop"_s);
        QVERIFY(window());
    }

    // Reads null while there is no DeskshareContainer instance, so the tests poll it before they
    // read its properties.
    QQuickItem *container() const { return qobject_cast<QQuickItem *>(DeskshareContainer::instance()); }

private Q_SLOTS:
    void cleanup()
    {
        // The fixture goes before the QML window closes, because its model's window lives on that
        // window's engine.
        f.reset();
        m_qml.close();
        DeskshareModel::useLanguage({});
        PresenterModuleFactory::installFullNameLookup({});
        MobileAssetsFactory::installMaker<IPresenterAssets>({});
        MobileAssetsFactory::installMaker<IPointerAssets>({});
        MobileAssetsFactory::installMaker<IDeskshareAssets>({});
    }

    void aViewerSeesTheHintInTheWindow_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("fa") << QString();
        QTest::newRow("en") << u"en"_s;
    }

    void aViewerSeesTheHintInTheWindow()
    {
        QFETCH(QString, language);
        start(u"teacher"_s, true, language);
        f->reportKey(u"@grant#sara"_s, true);
        // This report alone starts the viewing: the model asks the connector for this very name
        // and opens the window.
        f->reportKey(u"stream_name#"_s, u"ds____sara"_s);
        QCOMPARE(f->connector->calls, QStringList{u"view ds____sara"_s});
        QTRY_VERIFY(window()->property("visible").toBool());
        QCOMPARE(window()->property("modal").toBool(), false);
        QCOMPARE(window()->property("width").toInt(), 600);
        QCOMPARE(window()->property("height").toInt(), 450);
        // The window is centred in a 900 by 620 host, so x is 150 and y is 85.
        QCOMPARE(window()->property("x").toInt(), (900 - 600) / 2);
        QCOMPARE(window()->property("y").toInt(), (620 - 450) / 2);

        QTRY_VERIFY(container());
        QCOMPARE(container()->property("containerState").toString(), u"subscriber_state"_s);
        QTRY_COMPARE(container()->property("viewerHint").toString(), f->model->mLang()->VIEWER_HINT(u"سارا احمدی"_s));
        // Only the ending is compared, so the item may put other text in front of the hint.
        QVERIFY(item(u"deskshareViewerHint"_s)
                    ->property("text")
                    .toString()
                    .endsWith(container()->property("viewerHint").toString()));
        QVERIFY(item(u"deskshareViewerHint"_s)->isVisible());
        saveArtifact(m_qml.window(), u"deskshare-window-viewer-%1.png"_s.arg(language.isEmpty() ? u"fa"_s : language));

        // Its own close control hides it, and so does Escape.
        clickItem(m_qml.window(), item(u"deskshareWindowClose"_s));
        // Closing in QML must reach the model as well, so the window's property and windowShown()
        // are checked together.
        QTRY_VERIFY(!window()->property("visible").toBool());
        QVERIFY(!f->model->windowShown());
        f->model->showWindow();
        QTRY_VERIFY(window()->property("visible").toBool());
        QTest::keyClick(m_qml.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f->model->windowShown());
        QVERIFY(!window()->property("visible").toBool());

        // The end of the stream asks to stop viewing.
        f->model->showWindow();
        // Drops the earlier view call, so the next comparison sees only what the end of the stream
        // causes.
        f->connector->calls.clear();
        // A stream ends with the text null as its name.
        f->reportKey(u"stream_name#"_s, u"null"_s);
        QCOMPARE(f->connector->calls, QStringList{u"stopView"_s});
        QTRY_VERIFY(!window()->property("visible").toBool());
    }

    void aPublisherUsesTheSettings_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("fa") << QString();
        QTest::newRow("en") << u"en"_s;
    }

    void aPublisherUsesTheSettings()
    {
        QFETCH(QString, language);
        const QString suffix = language.isEmpty() ? u"fa"_s : language;
        // sara is not a host, so her publisher state rests on the grant reported next.
        start(u"sara"_s, false, language);
        f->reportKey(u"@grant#sara"_s, true);
        f->model->showWindow();
        QTRY_VERIFY(container());
        QCOMPARE(container()->property("containerState").toString(), u"publisher_state"_s);
        // The item is looked up again at each poll, so a null while the QML is still loading means
        // another try.
        QTRY_VERIFY(item(u"desksharePublishButton"_s) && item(u"desksharePublishButton"_s)->isVisible());
        QVERIFY(!item(u"desksharePublishState"_s)->isVisible());
        saveArtifact(m_qml.window(), u"deskshare-window-settings-%1.png"_s.arg(suffix));

        clickItem(m_qml.window(), item(u"desksharePublishButton"_s));
        // One click makes one publish call. The stream name reported next plays the server's
        // answer, and the publishing state is awaited after it.
        QCOMPARE(f->connector->calls, QStringList{u"publish"_s});
        f->reportKey(u"stream_name#"_s, u"ds____sara"_s);
        QTRY_VERIFY(item(u"desksharePublishState"_s)->isVisible());
        QVERIFY(!item(u"deskshareInitState"_s)->isVisible());
        saveArtifact(m_qml.window(), u"deskshare-window-publishing-%1.png"_s.arg(suffix));

        f->connector->calls.clear();
        clickItem(m_qml.window(), item(u"deskshareStopButton"_s));
        QCOMPARE(f->connector->calls, QStringList{u"stopPublish"_s});
        // Stop and hide are separate: stop reaches the connector, while hide takes the window away
        // and clears windowShown().
        clickItem(m_qml.window(), item(u"deskshareHideButton"_s));
        QTRY_VERIFY(!window()->property("visible").toBool());
        QVERIFY(!f->model->windowShown());
    }

    void aParticipantWithoutTheGrantSeesTheHint()
    {
        start(u"omid"_s, false);
        f->model->showWindow();
        QTRY_VERIFY(container());
        QCOMPARE(container()->property("containerState").toString(), u"subscriber_state"_s);
        // The grant arrives: the settings replace the hint.
        f->reportKey(u"@grant#omid"_s, true);
        // The window stays open, and the container's state has to follow the grant by itself.
        QTRY_COMPARE(container()->property("containerState").toString(), u"publisher_state"_s);
    }
};

// The window and its key and mouse events need a GUI application.
QTEST_MAIN(tst_DeskshareViews)
#include "tst_DeskshareViews.moc"
