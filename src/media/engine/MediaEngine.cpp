/*
 * Hands out the capture backend, the audio sink and new streams, looking first at what was
 * installed and falling back to a default. The installed pointers are checked on every call, so a
 * swap takes effect at once, while each default is chosen on first need and then kept until the
 * program ends. Streams are not kept: each call makes a new one, owned by the caller.
 */
#include "media/engine/MediaEngine.h"

#include "core/seams/MediaConnectionProvider.h"
#include "core/util/HookSlot.h"
#include "live/connection/net/RtmpNetConnection.h"
#include "media/MediaLogging.h"
#include "media/engine/IAudioSink.h"
#include "media/engine/ICaptureBackend.h"
#include "media/engine/ILiveStream.h"
#include "media/engine/QtAudioSink.h"
#include "media/engine/RtmpLiveStream.h"
#include "media/engine/devices/DeviceCaptureBackend.h"
#include "media/engine/synthetic/SyntheticCaptureBackend.h"

#include <QSettings>

extern "C" {
#include <libavutil/log.h>
}

namespace {
struct Installed
{
    ICaptureBackend *backend = nullptr;
    MediaEngine::StreamFactory streamFactory;
    IAudioSink *sink = nullptr;
};
Installed &installed()
{
    static HookSlot<Installed> i;
    return i.value();
}

ICaptureBackend *defaultBackend()
{
    static std::unique_ptr<ICaptureBackend> backend;
    // The choice is made once: a later change of the variable or the setting has no effect while
    // this backend exists.
    if (!backend) {
        QString kind = qEnvironmentVariable("QUILO_CAPTURE");
        // The environment variable wins; the stored setting is read only when the variable is
        // unset or empty.
        if (kind.isEmpty())
            kind = QSettings(QStringLiteral("Quilo"), QStringLiteral("quilo"))
                       .value(QStringLiteral("media/capture"), QStringLiteral("synthetic"))
                       .toString();
        if (kind == QLatin1String("devices")) {
            backend = std::make_unique<DeviceCaptureBackend>();
        } else {
            if (kind != QLatin1String("synthetic"))
                qCWarning(lcMediaEngine) << "unknown capture" << kind << "- using the synthetic sources";
            backend = std::make_unique<SyntheticCaptureBackend>();
        }
    }
    return backend.get();
}
} // namespace

ICaptureBackend *MediaEngine::captureBackend()
{
    return installed().backend ? installed().backend : defaultBackend();
}

void MediaEngine::installCaptureBackend(ICaptureBackend *backend)
{
    installed().backend = backend;
}

std::unique_ptr<ILiveStream> MediaEngine::createStream()
{
    // The codec libraries report every stream's statistics otherwise; only their errors count here.
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_ERROR);
        return true;
    }();
    Q_UNUSED(quiet);
    // An installed factory is asked before the connection is looked at, so it works without any
    // media server.
    if (installed().streamFactory)
        return installed().streamFactory();
    // The cast gives null both when there is no current connection and when it is of another kind;
    // callers must be ready for a null stream.
    auto *connection = qobject_cast<RtmpNetConnection *>(MediaConnectionProvider::current());
    if (!connection)
        return nullptr;
    return std::make_unique<RtmpLiveStream>(connection->client());
}

void MediaEngine::installStreamFactory(StreamFactory factory)
{
    installed().streamFactory = std::move(factory);
}

IAudioSink *MediaEngine::audioSink()
{
    // Returning here keeps the default sink from being built, and so no output device is opened,
    // as long as another sink is installed.
    if (installed().sink)
        return installed().sink;
    // The speakers when the setting "media/audioOut" (or QUILO_AUDIO_OUT) says "system"; else the
    // sound is dropped, as on machines without an output.
    static std::unique_ptr<IAudioSink> sink = []() -> std::unique_ptr<IAudioSink> {
        QString out = qEnvironmentVariable("QUILO_AUDIO_OUT");
        if (out.isEmpty())
            out = QSettings(QStringLiteral("Quilo"), QStringLiteral("quilo"))
                      .value(QStringLiteral("media/audioOut"), QStringLiteral("none"))
                      .toString();
        if (out == QLatin1String("system"))
            return std::make_unique<QtAudioSink>();
        return std::make_unique<NullAudioSink>();
    }();
    return sink.get();
}

void MediaEngine::installAudioSink(IAudioSink *sink)
{
    installed().sink = sink;
}
