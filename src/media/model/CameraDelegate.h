#pragma once

#include "core/util/AreaSingleton.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "media/engine/ICamera.h"
class QJSEngine;
class QQmlEngine;

/// The one camera controller: the chosen camera's position and quality preset, acquisition on
/// demand. Preset 0 is forced while the own media is off the presenter area.
class CameraDelegate : public QObject, public AreaSingleton<CameraDelegate>
{
    friend class AreaSingleton<CameraDelegate>;
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int cameraQuality READ cameraQuality WRITE setCameraQuality NOTIFY cameraQualityChanged)
    Q_PROPERTY(int selectedCamera READ selectedCamera WRITE setSelectedCamera NOTIFY selectedCameraChanged)

public:
    /// The preference of the chosen camera on a phone.
    static inline const QString CAMERA_PREFERENCE = QStringLiteral("camera");

    struct Preset
    {
        int width;
        int height;
        int fps;
        int bandwidthBytes;
    };
    /// The capture preset of a quality index; any index but 1, 2 or 3 gives preset 0.
    static Preset preset(int index);

    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;
    static CameraDelegate *create(QQmlEngine *, QJSEngine *);

    /// Acquires the camera at selectedCamera with preset 0 (forceLowest) or the chosen preset.
    Q_INVOKABLE ICamera *getCamera(bool forceLowest = false);
    Q_INVOKABLE QStringList getCameras() const;
    /// Forgets the current camera; detaches and stops nothing.
    Q_INVOKABLE void releaseCamera();
    ICamera *currentCamera() const { return m_current; }
    /// The user's choice of camera: on a phone the preference is written (keeping the file's other
    /// keys) before the camera is acquired.
    Q_INVOKABLE void chooseCamera(int position);

    int cameraQuality() const { return m_cameraQuality; }
    void setCameraQuality(int quality);
    int selectedCamera() const { return m_selectedCamera; }
    void setSelectedCamera(int position);

Q_SIGNALS:
    void cameraQualityChanged();
    void selectedCameraChanged(int oldValue, int newValue);

private:
    CameraDelegate();
    ~CameraDelegate() override;

    QPointer<ICamera> m_current;
    int m_cameraQuality = 0;
    int m_selectedCamera = 0;
    /// The position is the phone's default, not one the user stored: an absent camera there falls
    /// back to the first one.
    bool m_defaultPosition = false;
};
