/*
 * Lists the capture devices and hands out one object for each, made on first request and kept in a
 * map by device id. The maps own the objects, so the returned pointers last as long as the backend
 * and callers must not delete them. Positions refer to the system's list at the time of the call,
 * in the order of the name lists.
 */
#include "media/engine/devices/DeviceCaptureBackend.h"

#include "media/engine/devices/QtCamera.h"
#include "media/engine/devices/QtMicrophone.h"

#include <QMediaDevices>

DeviceCaptureBackend::DeviceCaptureBackend() = default;
DeviceCaptureBackend::~DeviceCaptureBackend() = default;

QStringList DeviceCaptureBackend::cameraNames() const
{
    QStringList names;
    for (const QCameraDevice &d : QMediaDevices::videoInputs())
        names << d.description();
    return names;
}

ICamera *DeviceCaptureBackend::camera(int position)
{
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    if (position < 0 || position >= devices.size())
        return nullptr;
    // The same device object for the same device, whatever its position becomes.
    const QString id = QString::fromLatin1(devices.at(position).id());
    auto &slot = m_cameras[id];
    if (!slot)
        slot = std::make_unique<QtCamera>(position, devices.at(position));
    return slot.get();
}

QStringList DeviceCaptureBackend::microphoneNames() const
{
    QStringList names;
    for (const QAudioDevice &d : QMediaDevices::audioInputs())
        names << d.description();
    return names;
}

IMicrophone *DeviceCaptureBackend::microphone(int position, bool)
{
    // Echo cancellation is ours (libspeexdsp, in the publisher), so the plain and the enhanced
    // device are one.
    const QList<QAudioDevice> devices = QMediaDevices::audioInputs();
    QAudioDevice device;
    int index = position;
    if (position == -1) {
        device = QMediaDevices::defaultAudioInput();
        // indexOf gives -1 when the default device is not in the list; the object then gets index
        // 0.
        index = int(devices.indexOf(device));
    } else if (position >= 0 && position < devices.size()) {
        device = devices.at(position);
    }
    // Positions below -1 or past the end leave the device null and end here.
    if (device.isNull())
        return nullptr;
    const QString id = QString::fromLatin1(device.id());
    auto &slot = m_microphones[id];
    if (!slot)
        slot = std::make_unique<QtMicrophone>(qMax(0, index), device);
    return slot.get();
}
