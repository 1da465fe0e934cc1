/*
 * Keeps the chosen camera position and quality, and turns them into a configured camera from the
 * capture backend. Changes of either setting pass through getCamera(), which also corrects the
 * position to that of the camera it really got. On a phone the user's choice is stored and read
 * back at construction.
 */
#include "media/model/CameraDelegate.h"

#include "core/model/GlobalModel.h"
#include "core/platform/LocalPreferences.h"
#include "media/MediaLogging.h"
#include "media/engine/ICamera.h"
#include "media/engine/ICaptureBackend.h"
#include "media/engine/MediaEngine.h"

#include <QQmlEngine>

CameraDelegate::Preset CameraDelegate::preset(int index)
{
    switch (index) {
    case 1:
        return {480, 360, 16, 48 * 1024};
    case 2:
        return {640, 480, 24, 96 * 1024};
    case 3:
        return {960, 720, 30, 192 * 1024};
    default:
        return {360, 240, 12, 12 * 1024};
    }
}

CameraDelegate::CameraDelegate()
{
    adopt(this);
    if (GlobalModel::isMobile()) {
        // Set before the position is applied, because setSelectedCamera() may call getCamera(),
        // which reads this flag to decide on the fallback.
        m_defaultPosition = !LocalPreferences::contains(CAMERA_PREFERENCE);
        setSelectedCamera(LocalPreferences::value(CAMERA_PREFERENCE, 1).toInt());
    }
}

CameraDelegate::~CameraDelegate() = default;

CameraDelegate *CameraDelegate::create(QQmlEngine *, QJSEngine *)
{
    CameraDelegate *d = getInstance();
    // Without this the QML engine would take ownership of the singleton and delete it, while C++
    // code shares the same instance.
    QQmlEngine::setObjectOwnership(d, QQmlEngine::CppOwnership);
    return d;
}

QStringList CameraDelegate::getCameras() const
{
    ICaptureBackend *backend = MediaEngine::captureBackend();
    return backend ? backend->cameraNames() : QStringList();
}

ICamera *CameraDelegate::getCamera(bool forceLowest)
{
    ICaptureBackend *backend = MediaEngine::captureBackend();
    if (!backend)
        return nullptr;
    backend->cameraNames();
    ICamera *camera = backend->camera(m_selectedCamera);
    if (!camera && m_defaultPosition && m_selectedCamera != 0) {
        // Nothing stored and no camera at the phone's default position: take the first one and
        // leave the preference as it is.
        qCDebug(lcMedia) << "no camera at the default position" << m_selectedCamera << "- taking the first";
        camera = backend->camera(0);
    }
    m_current = camera;
    if (!camera)
        return nullptr;
    // When the index differs this calls getCamera() once more, and the nested call ends because
    // the position then matches. After a fallback from 1 to a camera with index 0, the position
    // becomes 0.
    setSelectedCamera(camera->index());
    // Forcing the lowest leaves the chosen quality untouched: with quality 2 the camera runs at
    // 360x240 and 12 fps, and the next unforced call restores 640x480 at 24. It comes after the
    // nested call, which applies the unforced preset.
    const Preset p = preset(forceLowest ? 0 : m_cameraQuality);
    camera->setMode(p.width, p.height, p.fps);
    camera->setQuality(p.bandwidthBytes, 0);
    return camera;
}

void CameraDelegate::releaseCamera()
{
    m_current = nullptr;
}

void CameraDelegate::setCameraQuality(int quality)
{
    const bool changed = m_cameraQuality != quality;
    m_cameraQuality = quality;
    // Runs even for an unchanged quality, so a camera held at the lowest preset gets the chosen
    // one back.
    getCamera();
    if (changed)
        Q_EMIT cameraQualityChanged();
}

void CameraDelegate::setSelectedCamera(int position)
{
    if (m_selectedCamera == position)
        return;
    const int old = m_selectedCamera;
    m_selectedCamera = position;
    getCamera();
    Q_EMIT selectedCameraChanged(old, position);
}

void CameraDelegate::chooseCamera(int position)
{
    if (GlobalModel::isMobile())
        LocalPreferences::setValue(CAMERA_PREFERENCE, position);
    // Cleared first, so that a missing camera at the user's own choice is not replaced by the
    // first one.
    m_defaultPosition = false;
    setSelectedCamera(position);
}
