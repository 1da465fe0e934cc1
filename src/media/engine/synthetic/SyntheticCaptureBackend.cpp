/*
 * Creates each synthetic device on the first request for it and returns the same object from then
 * on, keeping ownership, so callers must not delete what they get.
 */
#include "media/engine/synthetic/SyntheticCaptureBackend.h"

#include "media/engine/synthetic/SyntheticCamera.h"
#include "media/engine/synthetic/SyntheticMicrophone.h"

SyntheticCaptureBackend::SyntheticCaptureBackend() = default;
SyntheticCaptureBackend::~SyntheticCaptureBackend() = default;

QStringList SyntheticCaptureBackend::cameraNames() const
{
    return {QStringLiteral("Synthetic camera")};
}

ICamera *SyntheticCaptureBackend::camera(int position)
{
    if (position != 0)
        return nullptr;
    if (!m_camera)
        m_camera = std::make_unique<SyntheticCamera>(0);
    return m_camera.get();
}

QStringList SyntheticCaptureBackend::microphoneNames() const
{
    return {QStringLiteral("Synthetic microphone")};
}

IMicrophone *SyntheticCaptureBackend::microphone(int position, bool)
{
    // Positions 0 and -1 give the same microphone, others null; the unnamed flag has no effect.
    if (position != 0 && position != -1)
        return nullptr;
    if (!m_microphone)
        m_microphone = std::make_unique<SyntheticMicrophone>(0, SyntheticMicrophone::configuredWave());
    return m_microphone.get();
}
