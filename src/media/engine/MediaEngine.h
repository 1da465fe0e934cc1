#pragma once

#include <functional>
#include <memory>

class ICaptureBackend;
class ILiveStream;
class IAudioSink;

/// Where the media area finds the platform layer: the capture devices, new live stream objects
/// and the audio output. Tests install fakes; the defaults are the real ones.
class MediaEngine
{
public:
    using StreamFactory = std::function<std::unique_ptr<ILiveStream>()>;

    /// The capture devices: the installed backend, else the one the setting "media/capture"
    /// (or QUILO_CAPTURE) names: "synthetic" (the default) or "devices" (the platform's, through
    /// Qt Multimedia).
    static ICaptureBackend *captureBackend();
    /// Installs a backend (not owned); none goes back to the default.
    static void installCaptureBackend(ICaptureBackend *backend);

    /// A new stream object on the current media-server connection.
    static std::unique_ptr<ILiveStream> createStream();
    /// Replaces how streams are made; an empty factory restores the RTMP one.
    static void installStreamFactory(StreamFactory factory);

    /// Where played sound goes: the installed sink, else the speakers when the setting
    /// "media/audioOut" is "system", else nowhere.
    static IAudioSink *audioSink();
    static void installAudioSink(IAudioSink *sink);
};
