#pragma once

#include <QStringList>

class ICamera;
class IMicrophone;

/// The capture seam: the platform's cameras and microphones by position. A position gives the same
/// device object for the run.
class ICaptureBackend
{
public:
    virtual ~ICaptureBackend() = default;
    virtual QStringList cameraNames() const = 0;
    /// The camera at a position, or none.
    virtual ICamera *camera(int position) = 0;
    virtual QStringList microphoneNames() const = 0;
    /// The microphone at a position (-1: the default device), or none. enhanced asks for the
    /// echo-cancelling variant.
    virtual IMicrophone *microphone(int position, bool enhanced) = 0;
};
