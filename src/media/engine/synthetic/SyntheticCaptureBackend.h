/*
 * Puts the two synthetic devices behind the capture interface and owns both, so their pointers end
 * with it.
 */
#pragma once

#include "media/engine/ICaptureBackend.h"

#include <memory>

class SyntheticCamera;
class SyntheticMicrophone;

/// One synthetic camera and one synthetic microphone, for machines without devices.
class SyntheticCaptureBackend : public ICaptureBackend
{
public:
    SyntheticCaptureBackend();
    // Defined in the source file, where the device types are complete, as unique_ptr needs for
    // deleting.
    ~SyntheticCaptureBackend() override;

    QStringList cameraNames() const override;
    ICamera *camera(int position) override;
    QStringList microphoneNames() const override;
    IMicrophone *microphone(int position, bool enhanced) override;

private:
    std::unique_ptr<SyntheticCamera> m_camera;
    std::unique_ptr<SyntheticMicrophone> m_microphone;
};
