// The camera and microphone controllers over fake devices: the quality presets, the camera choice
// and its preference on a phone, and the microphone's set-up once per device.
#include "support/MediaFakes.h"

#include "core/platform/LocalPreferences.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Each test builds a MediaFixture, adds fake devices to it, acts through the singleton delegate
// and then reads back the fields and log the fakes recorded. Devices, and the version text that
// makes the run a phone, are set before the delegate is first fetched. The preferences live in one
// file in a temporary directory; its path is process-wide state, so init() and cleanup() set it
// around every run. Tests that need a stored value write the file before they build the fixture.
class tst_MediaDevices : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString preferences() const { return m_dir.filePath(QStringLiteral("Vizideduzavez.ade")); }

private Q_SLOTS:
    // Qt Test calls this before every test function and again for every data row, so a camera
    // position stored by one row can't decide the choice in the next.
    void init()
    {
        QFile::remove(preferences());
        LocalPreferences::setPath(preferences());
    }
    void cleanup() { LocalPreferences::setPath(QString()); }

    // The rows at -1 and 4 lie just outside the valid range 0 to 3 and must give the same numbers
    // as row 0, so an out-of-range quality is neither an error nor clamped to the nearest preset:
    // 4 gives 360x240, not 960x720.
    void presets_data()
    {
        QTest::addColumn<int>("quality");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("fps");
        QTest::addColumn<int>("bandwidth");
        QTest::newRow("-1 takes preset 0") << -1 << QSize(360, 240) << 12 << 12288;
        QTest::newRow("0") << 0 << QSize(360, 240) << 12 << 12288;
        QTest::newRow("1") << 1 << QSize(480, 360) << 16 << 49152;
        QTest::newRow("2") << 2 << QSize(640, 480) << 24 << 98304;
        QTest::newRow("3") << 3 << QSize(960, 720) << 30 << 196608;
        QTest::newRow("4 takes preset 0") << 4 << QSize(360, 240) << 12 << 12288;
    }
    // Rows 1 to 3 carry the weight of the second half: quality 3 first puts 960x720 and 196608 on
    // the device, and getCamera(true) must bring the same device back to 360x240 and 12288.
    void presets()
    {
        QFETCH(int, quality);
        QFETCH(QSize, size);
        QFETCH(int, fps);
        QFETCH(int, bandwidth);
        MediaFixture f;
        f.devices.addCameras(1);
        CameraDelegate *cam = CameraDelegate::getInstance();
        // Choosing a quality applies it to the device at once.
        cam->setCameraQuality(quality);
        FakeCamera *device = f.devices.cam(0);
        QCOMPARE(QSize(device->width_, device->height_), size);
        QCOMPARE(device->fps_, fps);
        QCOMPARE(device->bandwidth_, bandwidth);
        QCOMPARE(device->quality_, 0);
        // The next acquisition off the presenter area forces preset 0 again.
        QCOMPARE(cam->getCamera(true), device);
        QCOMPARE(QSize(device->width_, device->height_), QSize(360, 240));
        QCOMPARE(device->bandwidth_, 12288);
    }

    void theSameCameraPositionNeitherAcquiresNorNotifies()
    {
        MediaFixture f;
        f.devices.addCameras(2);
        CameraDelegate *cam = CameraDelegate::getInstance();
        QSignalSpy changed(cam, &CameraDelegate::selectedCameraChanged);
        // Building the fixture and the delegate may already have logged something; from here the
        // log holds only what choosing the current position causes.
        f.log.clear();
        cam->setSelectedCamera(0);
        QVERIFY(f.log.isEmpty());
        QCOMPARE(changed.size(), 0);
        cam->setSelectedCamera(1);
        QCOMPARE(changed.size(), 1);
        // The signal carries the old position first, then the new one.
        QCOMPARE(changed.first(), (QVariantList{0, 1}));
        QCOMPARE(cam->currentCamera(), f.devices.cam(1));
        cam->setSelectedCamera(5); // none there: the position stays, nothing is current
        QCOMPARE(cam->getCamera(), nullptr);
        QCOMPARE(cam->selectedCamera(), 5);
    }

    // A position of -1 in "taken" means that no camera is returned. The last row shows that a
    // stored position without a device is not replaced by another camera: stored 1 with one camera
    // gives none, although camera 0 exists.
    void thePhoneCameraPreference_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("cameras");
        QTest::addColumn<int>("taken");
        QTest::newRow("nothing stored, one camera: the first") << QVariant() << 1 << 0;
        QTest::newRow("nothing stored, two cameras: the second") << QVariant() << 2 << 1;
        QTest::newRow("stored 0") << QVariant(0) << 2 << 0;
        QTest::newRow("stored 1, one camera: none") << QVariant(1) << 1 << -1;
    }
    void thePhoneCameraPreference()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, cameras);
        QFETCH(int, taken);
        {
            // The inner scope matters: QSettings writes pending changes when it is destroyed, so
            // the file is complete before its bytes are read below.
            QSettings s(preferences(), QSettings::IniFormat);
            s.setValue(QStringLiteral("host"), QStringLiteral("class.example"));
            // An invalid QVariant leaves the key out altogether, which differs from storing 0:
            // with two cameras a missing key takes camera 1, a stored 0 takes camera 0.
            if (stored.isValid())
                s.setValue(QStringLiteral("camera"), stored);
        }
        // Raw bytes are kept rather than values, so even a rewrite that changes only the order or
        // layout of the entries shows up.
        const QByteArray before = [&] {
            QFile file(preferences());
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        MediaFixture f;
        RuntimeInfo::setVersionText(QStringLiteral("AND 13"));
        f.devices.addCameras(cameras);
        ICamera *camera = CameraDelegate::getInstance()->getCamera(true);
        QCOMPARE(camera ? camera->index() : -1, taken);
        // Reading never rewrites the preference.
        QFile file(preferences());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void choosingACameraWritesThePreferenceFirstAndKeepsTheHost()
    {
        {
            QSettings s(preferences(), QSettings::IniFormat);
            s.setValue(QStringLiteral("host"), QStringLiteral("class.example"));
            // Starts at 0 so that a 1 read later can only come from chooseCamera().
            s.setValue(QStringLiteral("camera"), 0);
        }
        MediaFixture f;
        RuntimeInfo::setVersionText(QStringLiteral("AND 13"));
        f.devices.addCameras(2);
        CameraDelegate *cam = CameraDelegate::getInstance();
        QVariant storedAtAcquisition;
        // Reads the file at the moment the fake is asked for camera 1, which is how the order of
        // the two steps becomes visible. If the preference were written after the acquisition,
        // this would catch the old 0; if camera 1 were never asked for, the variant would stay
        // invalid and also convert to 0.
        f.devices.onAcquire = [&](int position) {
            if (position == 1)
                storedAtAcquisition = QSettings(preferences(), QSettings::IniFormat).value(QStringLiteral("camera"));
        };
        cam->chooseCamera(1);
        QCOMPARE(storedAtAcquisition.toInt(), 1);
        QCOMPARE(cam->currentCamera(), f.devices.cam(1));
        QSettings s(preferences(), QSettings::IniFormat);
        QCOMPARE(s.value(QStringLiteral("host")).toString(), QStringLiteral("class.example"));
        QCOMPARE(s.value(QStringLiteral("camera")).toInt(), 1);
    }

    // The fake's configurations counter tells set-up from mere fetching: a repeated
    // getMicrophone() on the same device leaves it at 1, while leaving the device and coming back
    // raises it to 2.
    void theMicrophoneIsConfiguredOncePerDevice()
    {
        MediaFixture f;
        f.devices.addMicrophones(2);
        MicrophoneDelegate *mic = MicrophoneDelegate::getInstance();
        QCOMPARE(f.devices.lastEnhanced, true); // the desktop's echo-cancelling microphone
        IMicrophone *first = mic->getMicrophone();
        FakeMicrophone *m0 = f.devices.mic(0);
        QCOMPARE(first, m0);
        QCOMPARE(m0->configurations, 1);
        QCOMPARE(m0->codec_, QStringLiteral("Speex"));
        QCOMPARE(m0->echoPath_, 256);
        QCOMPARE(m0->silence_, 0);
        QCOMPARE(m0->silenceTimeout_, 2000);
        QCOMPARE(m0->frames_, 1);
        QVERIFY(m0->echo_);
        QCOMPARE(m0->rate(), 16000);
        QCOMPARE(mic->getMicrophone(), m0);
        QCOMPARE(m0->configurations, 1);

        // Gain and loop-back set on one device; a new device starts at that gain, loop-back off.
        mic->setMicGain(80);
        mic->setLoopback(true);
        QVERIFY(m0->loopback_);
        // Created after loop-back was switched on, so the single signal counted below is the one
        // from the change of device switching it off.
        QSignalSpy loopback(mic, &MicrophoneDelegate::loopbackChanged);
        mic->setSelectedMic(1);
        QCOMPARE(mic->getMicrophone(), f.devices.mic(1));
        QCOMPARE(f.devices.mic(1)->configurations, 1);
        QCOMPARE(f.devices.mic(1)->gain_, 80);
        QVERIFY(!f.devices.mic(1)->loopback_);
        QVERIFY(!mic->loopback());
        QCOMPARE(loopback.size(), 1);
        // Back to the first: configured again.
        mic->setSelectedMic(0);
        mic->getMicrophone();
        QCOMPARE(m0->configurations, 2);
        // The activity level follows the current device's deliveries, whichever device delivers.
        m0->deliver(42);
        QCOMPARE(mic->activityLevel(), 42);
        m0->level_ = 17;
        // The other device delivers 90, yet the level becomes 17: a delivery makes the delegate
        // take the current device's own level, not the delivered number.
        f.devices.mic(1)->deliver(90);
        QCOMPARE(mic->activityLevel(), 17);
        // A gain equal to the device's leaves it alone.
        f.log.clear();
        mic->setMicGain(m0->gain_);
        QVERIFY(f.log.filter(QStringLiteral("mic0.gain")).isEmpty());
    }

    // In the first row position 5 doesn't exist among two devices, so default position 1 is taken.
    // In the second the default is missing as well, and the search ends with no device.
    void noMicrophoneFallsBackOnceToTheDefault_data()
    {
        QTest::addColumn<int>("microphones");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("defaultDevice");
        QTest::addColumn<int>("taken");
        QTest::newRow("absent position: the default") << 2 << 5 << 1 << 1;
        QTest::newRow("no device at all") << 0 << 0 << 0 << -1;
    }
    void noMicrophoneFallsBackOnceToTheDefault()
    {
        QFETCH(int, microphones);
        QFETCH(int, selected);
        QFETCH(int, defaultDevice);
        QFETCH(int, taken);
        MediaFixture f;
        f.devices.addMicrophones(microphones);
        f.devices.defaultMicrophone = defaultDevice;
        MicrophoneDelegate *mic = MicrophoneDelegate::getInstance();
        mic->setSelectedMic(selected);
        IMicrophone *got = mic->getMicrophone();
        QCOMPARE(got ? got->index() : -1, taken);
        // The selection follows the outcome: 5 becomes 1 after the fallback, and 0 becomes -1 when
        // there is no device.
        QCOMPARE(mic->selectedMic(), taken);
    }

    // Position 1 exists here, so the return to 0 is the phone's rule and not the fallback for an
    // absent device. The echo path stays 0, where the desktop set-up gives 256.
    void aPhoneAlwaysTakesItsPlainDefaultMicrophone()
    {
        MediaFixture f;
        RuntimeInfo::setVersionText(QStringLiteral("IOS 17"));
        f.devices.addMicrophones(2);
        MicrophoneDelegate *mic = MicrophoneDelegate::getInstance();
        mic->setSelectedMic(1);
        QCOMPARE(mic->getMicrophone(), f.devices.mic(0));
        QCOMPARE(f.devices.lastEnhanced, false);
        QCOMPARE(mic->selectedMic(), 0);
        QCOMPARE(f.devices.mic(0)->echoPath_, 0);
    }
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_MediaDevices)
#include "tst_MediaDevices.moc"
