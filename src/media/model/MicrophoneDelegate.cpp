/*
 * Finds a microphone through the capture backend, sets it up for publishing and mirrors its gain,
 * loop-back and activity level as properties. getMicrophone is the way in: it acquires the
 * selected device, falls back to the default once, and calls configure when the device is not the
 * one configured last. Gain is held here as well, so it carries over to the next device, while
 * loop-back starts off again.
 */
#include "media/model/MicrophoneDelegate.h"

#include "core/model/GlobalModel.h"
#include "media/MediaLogging.h"
#include "media/engine/ICaptureBackend.h"
#include "media/engine/IMicrophone.h"
#include "media/engine/MediaEngine.h"

#include <QQmlEngine>

MicrophoneDelegate::MicrophoneDelegate()
{
    adopt(this);
    // Only held, not configured: m_configured stays null, so the first getMicrophone still sets
    // this device up.
    if (ICaptureBackend *backend = MediaEngine::captureBackend())
        m_current = backend->microphone(0, !GlobalModel::isMobile());
}

MicrophoneDelegate::~MicrophoneDelegate() = default;

MicrophoneDelegate *MicrophoneDelegate::create(QQmlEngine *, QJSEngine *)
{
    MicrophoneDelegate *d = getInstance();
    QQmlEngine::setObjectOwnership(d, QQmlEngine::CppOwnership);
    return d;
}

QStringList MicrophoneDelegate::getMicrophones() const
{
    ICaptureBackend *backend = MediaEngine::captureBackend();
    return backend ? backend->microphoneNames() : QStringList();
}

IMicrophone *MicrophoneDelegate::acquire() const
{
    ICaptureBackend *backend = MediaEngine::captureBackend();
    if (!backend)
        return nullptr;
    backend->microphoneNames();
    // A phone always takes its plain default microphone.
    if (GlobalModel::isMobile())
        return backend->microphone(-1, false);
    return backend->microphone(m_selectedMic, true);
}

IMicrophone *MicrophoneDelegate::getMicrophone()
{
    setActivityLevel(0);
    IMicrophone *device = acquire();
    if (!device) {
        // With 2 selected and no device found, the selection becomes -1 and the call repeats; a
        // second failure skips this branch and returns null.
        if (m_selectedMic > -1) {
            setSelectedMic(-1);
            return getMicrophone();
        }
        m_current = nullptr;
        setSelectedMic(-1);
        return nullptr;
    }
    // Already set up, so gain and loop-back are left alone and only the index is brought up to
    // date.
    if (device == m_current && device == m_configured) {
        setSelectedMic(device->index());
        return device;
    }
    // Set before configure, whose signals may reach listeners that read the current device.
    m_current = device;
    configure(device);
    return device;
}

void MicrophoneDelegate::configure(IMicrophone *device)
{
    qCDebug(lcMedia) << "configuring microphone" << device->index() << device->name();
    if (!GlobalModel::isMobile())
        device->setEchoPath(ECHO_PATH_MS);
    device->setCodec(IMicrophone::SPEEX);
    device->setGain(m_micGain);
    device->setSilenceLevel(0, SILENCE_TIMEOUT_MS);
    device->setFramesPerPacket(1);
    device->setUseEchoSuppression(true);
    device->setLoopBack(false);
    // The device starts without loop-back; the held choice says so, so the user sees it off.
    if (m_loopback) {
        m_loopback = false;
        Q_EMIT loopbackChanged();
    }
    // Going from one device to another and back configures the first twice, but must connect it
    // once. Removal on destruction lets a new device at the same address be connected.
    if (!m_subscribed.contains(device)) {
        m_subscribed.insert(device);
        QObject::connect(device, &IMicrophone::sampleData, this, [this] {
            if (m_current)
                setActivityLevel(m_current->activityLevel());
        });
        QObject::connect(device, &QObject::destroyed, this, [this, device] { m_subscribed.remove(device); });
    }
    m_configured = device;
    setSelectedMic(device->index());
}

void MicrophoneDelegate::setSelectedMic(int position)
{
    if (m_selectedMic == position)
        return;
    m_selectedMic = position;
    Q_EMIT selectedMicChanged();
}

int MicrophoneDelegate::micGain()
{
    // Reading can raise the signal: a gain changed on the device itself is picked up here.
    if (m_current && m_current->gain() != m_micGain) {
        m_micGain = m_current->gain();
        Q_EMIT micGainChanged();
    }
    return m_micGain;
}

void MicrophoneDelegate::setMicGain(int gain)
{
    // The device is compared separately from the held value: with 50 held and 30 on the device,
    // setting 50 corrects the device but raises no signal.
    if (m_current && m_current->gain() != gain)
        m_current->setGain(gain);
    if (m_micGain == gain)
        return;
    m_micGain = gain;
    Q_EMIT micGainChanged();
}

void MicrophoneDelegate::setLoopback(bool on)
{
    if (m_loopback == on)
        return;
    // Without a device the choice is only held, and configure turns it off again.
    if (m_current)
        m_current->setLoopBack(on);
    m_loopback = on;
    Q_EMIT loopbackChanged();
}

void MicrophoneDelegate::setActivityLevel(int level)
{
    if (m_activityLevel == level)
        return;
    m_activityLevel = level;
    Q_EMIT activityLevelChanged();
}
