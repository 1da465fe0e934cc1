// The media settings dialogs on fake devices: what they acquire and list when they open, where
// each choice goes, the live level in the gain slider's track and its refresh, and the two ways
// of closing the window.
#include "MediaViews.h"
#include "support/MediaFakes.h"

#include "core/platform/LocalPreferences.h"
#include "core/platform/RuntimeInfo.h"
#include "media/view/MicGainTrackSkin.h"
#include "shell/QmlPlugins.h"
#include "support/ShellQmlFixture.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

// Opens the real QML settings dialogs over fake devices and works their controls by emitting the
// signals that a user's action would. Each test builds the views, the fixture and a window, lets
// open() create the desktop or phone dialog, and finds controls by object name through part().
// Results are read from the microphone and camera delegates, the fixture's log and the stored
// preferences. The level display runs on the fixture's fake clock, while showing and closing go
// through the real event loop and are therefore awaited with the QTRY macros.
class tst_MediaSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    /// A settings dialog opened over the window's content, as the panel's settings button does.
    static QObject *open(MediaViews &views, QQuickWindow &window, bool phone)
    {
        // The two forms differ in more than the file: the phone one is handed to the pop-up layer,
        // the desktop one opens itself. If creation fails, the QML errors are printed and null is
        // returned, which callers have to check.
        const QUrl url(phone ? QStringLiteral("qrc:/qt/qml/Ozo/Media/view/MobilePublishMediaSettings.qml")
                             : QStringLiteral("qrc:/qt/qml/Ozo/Media/view/PublishMediaSettings.qml"));
        QQmlComponent component(&views.engine, url);
        QVariantMap initial{{QStringLiteral("parent"), QVariant::fromValue(window.contentItem())}};
        QObject *dialog = component.createWithInitialProperties(initial);
        if (!dialog) {
            qWarning().noquote() << component.errorString();
        } else if (phone) {
            // As the panel does: on the phone pop-up layer, which deletes it with its pop-up.
            QQmlEngine::setObjectOwnership(dialog, QQmlEngine::CppOwnership);
            if (!PhonePopUps::getInstance()->open(qobject_cast<QQuickItem *>(dialog), QStringLiteral("AlertSkin"), 600,
                                                  400))
                qWarning() << "the phone settings did not open";
        } else {
            // As when the panel makes it in QML: the dialog removes itself.
            QQmlEngine::setObjectOwnership(dialog, QQmlEngine::JavaScriptOwnership);
            // QML can destroy only objects that JavaScript owns, hence the ownership set above.
            // The window as QObject parent keeps the garbage collector from taking the dialog
            // while it is open.
            dialog->setParent(&window);
            QMetaObject::invokeMethod(dialog, "open");
        }
        return dialog;
    }
    static QQuickItem *part(QObject *dialog, const char *name)
    {
        // Starts one level above the content item where possible, so that controls standing beside
        // the content are found too. A dialog without a content item is searched as an item
        // itself. Controls in the title bar are looked up through the "header" property instead.
        QQuickItem *content = dialog ? dialog->property("contentItem").value<QQuickItem *>() : nullptr;
        QQuickItem *root = content ? content->parentItem() : nullptr;
        if (!root)
            root = content ? content : qobject_cast<QQuickItem *>(dialog);
        return findItem(root, QString::fromLatin1(name));
    }

private Q_SLOTS:
    // Qt Test runs this before each data row and cleanup() after it. Preferences therefore live in
    // a temporary folder, and a value stored by one row, such as "camera", is gone for the next.
    void init() { LocalPreferences::setPath(m_dir.filePath(QStringLiteral("Vizideduzavez.ade"))); }
    void cleanup()
    {
        QFile::remove(m_dir.filePath(QStringLiteral("Vizideduzavez.ade")));
        LocalPreferences::setPath(QString());
    }

    void openingAcquiresAndLists_data()
    {
        // An empty runtime text selects the desktop dialog. The phone offers three qualities
        // instead of four.
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<int>("qualities");
        QTest::newRow("window") << "" << 4;
        QTest::newRow("phone") << "AND 13" << 3;
    }
    void openingAcquiresAndLists()
    {
        QFETCH(QString, runtime);
        QFETCH(int, qualities);
        const bool phone = !runtime.isEmpty();
        if (phone)
            RuntimeInfo::setVersionText(runtime);
        MediaViews views;
        MediaFixture f;
        f.devices.addCameras(2);
        f.devices.addMicrophones(3);
        f.open();
        CameraDelegate::getInstance()->chooseCamera(0);
        CameraDelegate::getInstance()->setCameraQuality(2);
        // Choosing the camera and its quality may write to the log as well; clearing it leaves
        // only what opening the dialog causes.
        f.log.clear();
        QQuickWindow window;
        window.resize(800, 600);
        QPointer<QObject> dialog(open(views, window, phone));
        QVERIFY(dialog);
        // Nothing is published, and still both devices are taken; the camera at the lowest preset
        // while the own media is off the presenter area.
        QVERIFY2(f.log.contains(QStringLiteral("cam0.mode 360x240@12")), qPrintable(f.log.join(QLatin1Char('|'))));
        QVERIFY(MicrophoneDelegate::getInstance()->currentMicrophone());
        QCOMPARE(part(dialog.data(), "micSelector")->property("count").toInt(), 3);
        QCOMPARE(part(dialog.data(), "camSelector")->property("count").toInt(), 2);
        QQuickItem *quality = part(dialog.data(), "camQualityChooser");
        QCOMPARE(quality->property("count").toInt(), qualities);
        // The chooser shows the chosen preset 2 although the camera itself was just set to the
        // lowest mode.
        QCOMPARE(quality->property("currentIndex").toInt(), 2);

        // The last preset is the window's alone.
        QMetaObject::invokeMethod(quality, "activated", Q_ARG(int, qualities - 1));
        // In the window index 3 is chosen and gives 960x720@30. On the phone index 2 is chosen,
        // which was already current, and the camera still gets its mode, 640x480@24. Both go
        // beyond the low mode used at opening.
        QCOMPARE(CameraDelegate::getInstance()->cameraQuality(), qualities - 1);
        QVERIFY(f.log.contains(qualities == 4 ? QStringLiteral("cam0.mode 960x720@30")
                                              : QStringLiteral("cam0.mode 640x480@24")));
    }

    void theChoicesReachTheControllers()
    {
        MediaViews views;
        MediaFixture f;
        f.devices.addCameras(2);
        f.devices.addMicrophones(2);
        f.open();
        QQuickWindow window;
        window.resize(800, 600);
        QPointer<QObject> dialog(open(views, window, false));
        QMetaObject::invokeMethod(part(dialog.data(), "micSelector"), "activated", Q_ARG(int, 1));
        QCOMPARE(MicrophoneDelegate::getInstance()->selectedMic(), 1);
        QCOMPARE(MicrophoneDelegate::getInstance()->currentMicrophone(), f.devices.mic(1));
        QQuickItem *slider = part(dialog.data(), "micGainSlider");
        // Setting the value from code does not count as a user's move, so "moved" is emitted by
        // hand. The gain is cut, not rounded: 73.6 becomes 73.
        slider->setProperty("value", 73.6);
        QMetaObject::invokeMethod(slider, "moved");
        QCOMPARE(MicrophoneDelegate::getInstance()->micGain(), 73);
        // The gain reaches microphone 1, the one selected just before, so the order of these steps
        // matters.
        QCOMPARE(f.devices.mic(1)->gain(), 73);
        QMetaObject::invokeMethod(part(dialog.data(), "camSelector"), "activated", Q_ARG(int, 1));
        QCOMPARE(CameraDelegate::getInstance()->selectedCamera(), 1);
        // Off the phone nothing is stored.
        QVERIFY(!LocalPreferences::contains(QStringLiteral("camera")));
    }

    void thePhoneStoresTheCameraBeforeItIsTaken()
    {
        RuntimeInfo::setVersionText(QStringLiteral("AND 13"));
        // Stored beforehand to show that saving the camera leaves other preferences in place.
        LocalPreferences::setValue(QStringLiteral("host"), QStringLiteral("classes.example"));
        MediaViews views;
        MediaFixture f;
        f.devices.addCameras(1);
        f.devices.addMicrophones(1);
        f.open();
        QQuickWindow window;
        window.resize(800, 600);
        QPointer<QObject> dialog(open(views, window, true));
        QList<QVariant> storedAtAcquire;
        // Notes what is stored at the moment a device is acquired. The first entry must already be
        // 3; had the camera been taken before storing, it would hold no such value. The hook is
        // set after opening, so the dialog's own acquisition is not recorded.
        f.devices.onAcquire = [&](int) { storedAtAcquire << LocalPreferences::value(QStringLiteral("camera")); };
        // Position 3 has no camera: it is stored all the same.
        QMetaObject::invokeMethod(part(dialog.data(), "camSelector"), "activated", Q_ARG(int, 3));
        QVERIFY(!storedAtAcquire.isEmpty());
        QCOMPARE(storedAtAcquire.first().toInt(), 3);
        QCOMPARE(LocalPreferences::value(QStringLiteral("camera")).toInt(), 3);
        QCOMPARE(LocalPreferences::value(QStringLiteral("host")).toString(), QStringLiteral("classes.example"));
        // The hook refers to a local list that is destroyed before the fixture, so it is removed
        // while both still exist.
        f.devices.onAcquire = {};
    }

    void theTrackShowsTheLevelUntilItIsHidden()
    {
        MediaViews views;
        MediaFixture f;
        f.devices.addCameras(1);
        f.devices.addMicrophones(1);
        f.open();
        QQuickWindow window;
        window.resize(800, 600);
        window.show();
        QPointer<QObject> dialog(open(views, window, false));
        auto *track = qobject_cast<MicGainTrackSkin *>(part(dialog.data(), "micGainTrack"));
        QVERIFY(track);
        QTRY_VERIFY(track->isVisible());
        QVERIFY(track->width() > 0);
        QVERIFY(track->refreshing());
        QCOMPARE(track->activityWidth(), 0.0); // empty until the device delivers
        f.devices.mic(0)->deliver(40);
        // The track refreshes every 50 on the fake clock: at 49 the delivered level is not shown,
        // at 50 it is. Level 40 fills 0.4 of the width, so a track 200 wide would show 80.
        f.scheduler.advance(49);
        QCOMPARE(track->activityWidth(), 0.0);
        f.scheduler.advance(1);
        QCOMPARE(track->activityWidth(), track->width() * 0.4);
        // Centred over the application.
        QTRY_COMPARE(sceneRect(track).center().x(), 400.0);
        saveArtifact(&window, QStringLiteral("media-settings-fa.png"));

        // Hidden, the refresh stops for good: showing it again does not start it.
        QQuickItem *slider = part(dialog.data(), "micGainSlider");
        slider->setVisible(false);
        QVERIFY(!track->refreshing());
        slider->setVisible(true);
        f.devices.mic(0)->deliver(90);
        // Long enough for four refreshes. The track keeps the width for level 40 and ignores the
        // 90 delivered meanwhile.
        f.scheduler.advance(200);
        QVERIFY(!track->refreshing());
        QCOMPARE(track->activityWidth(), track->width() * 0.4);
    }

    void theTwoWaysOfClosing_data()
    {
        // The two controls differ only in what happens to the loop-back, which is switched on
        // before either is used.
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("loopbackAfter");
        QTest::newRow("close button: loop-back left alone") << "closeButton" << true;
        QTest::newRow("title bar's close: loop-back off") << "titleClose" << false;
    }
    void theTwoWaysOfClosing()
    {
        QFETCH(QString, control);
        QFETCH(bool, loopbackAfter);
        MediaViews views;
        MediaFixture f;
        f.devices.addMicrophones(1);
        f.open();
        QQuickWindow window;
        window.resize(800, 600);
        window.show();
        // The guarded pointer turns null when the dialog is deleted, which is how the closing is
        // detected below.
        QPointer<QObject> dialog = open(views, window, false);
        QVERIFY(dialog);
        QQuickItem *loopback = part(dialog, "micLoopback");
        loopback->setProperty("checked", true);
        QMetaObject::invokeMethod(loopback, "toggled");
        QVERIFY(MicrophoneDelegate::getInstance()->loopback());
        // The title bar's button belongs to the dialog's header, outside the area that part()
        // searches. The temporary Latin-1 text lives until the call returns, and part() copies it.
        QQuickItem *button = control == QLatin1String("titleClose")
                                 ? findItem(dialog->property("header").value<QQuickItem *>(), control)
                                 : part(dialog, control.toLatin1().constData());
        QVERIFY(button);
        QMetaObject::invokeMethod(button, "clicked");
        // Both close the window.
        QTRY_VERIFY(!dialog);
        QCOMPARE(MicrophoneDelegate::getInstance()->loopback(), loopbackAfter);
    }

    /// On a phone the settings stand in a pop-up of the pop-up layer, modal, in AlertSkin; their
    /// close button takes the pop-up away at once, without its closing state.
    void thePhoneSettingsStandOnThePopUpLayer()
    {
        RuntimeInfo::setVersionText(QStringLiteral("AND 13"));
        MediaViews views;
        MediaFixture f;
        f.devices.addCameras(1);
        f.devices.addMicrophones(1);
        f.open();
        QQuickWindow window;
        window.resize(640, 480);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPointer<QObject> dialog(open(views, window, true));
        QVERIFY(dialog);
        // The layer makes its pop-up the QObject parent of the dialog. It is guarded as well,
        // since closing deletes it.
        QPointer<QQuickItem> popUp = qobject_cast<QQuickItem *>(dialog->parent());
        QVERIFY(popUp);
        QCOMPARE(popUp->objectName(), QStringLiteral("areaPopUp"));
        // The type is tested by its class name.
        QVERIFY(popUp->parentItem() && popUp->parentItem()->inherits("PopUpLayer"));
        // 600 by 400, inside the 640 wide window.
        QCOMPARE(popUp->size(), QSizeF(600, 400));
        auto *skin = qvariant_cast<QQuickItem *>(popUp->property("skinItem"));
        QVERIFY(skin);
        // Opening takes a few turns of the event loop, so the state is awaited and not read once.
        QTRY_COMPARE(skin->state(), QStringLiteral("normal"));
        QVERIFY(
            findItem(skin, QStringLiteral("contentGroup"))->isAncestorOf(qobject_cast<QQuickItem *>(dialog.data())));
        QTRY_VERIFY(PhonePopUps::getInstance()->isOpen(qobject_cast<QQuickItem *>(dialog.data())));
        // The skin's opening fade has played.
        QTRY_COMPARE(findItem(skin, QStringLiteral("chrome"))->opacity(), 1.0);
        saveArtifact(&window, QStringLiteral("phone-media-settings-fa.png"));

        QQuickItem *close = part(dialog, "closeButton");
        QVERIFY(close);
        QMetaObject::invokeMethod(close, "clicked");
        // Read directly after the click, before the event loop runs again: a closing state would
        // be visible here.
        QCOMPARE(skin->state(), QStringLiteral("normal"));
        QTRY_VERIFY(!popUp);
        // No waiting is needed, because the dialog is a child of the pop-up and is deleted along
        // with it.
        QVERIFY(!dialog);
        RuntimeInfo::setVersionText(RuntimeInfo::defaultVersionText());
    }
};

// Windows and Qt Quick items need a GUI application, which this macro creates.
QTEST_MAIN(tst_MediaSettings)
#include "tst_MediaSettings.moc"
