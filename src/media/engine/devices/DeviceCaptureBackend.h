#pragma once

#include "media/engine/ICaptureBackend.h"

#include <map>
#include <memory>

/// The platform's cameras and microphones through Qt Multimedia, by their position in its lists.
class DeviceCaptureBackend : public ICaptureBackend
{
public:
    DeviceCaptureBackend();
    ~DeviceCaptureBackend() override;

    QStringList cameraNames() const override;
    ICamera *camera(int position) override;
    QStringList microphoneNames() const override;
    IMicrophone *microphone(int position, bool enhanced) override;

private:
    std::map<QString, std::unique_ptr<ICamera>> m_cameras;
    std::map<QString, std::unique_ptr<IMicrophone>> m_microphones;
};
