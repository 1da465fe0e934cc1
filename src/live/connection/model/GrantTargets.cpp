#include "live/connection/model/GrantTargets.h"

#include "core/util/HookSlot.h"

#include <QHash>

namespace {
struct Targets
{
    QHash<QString, GrantTargets::FlagWriter> flags;
    GrantTargets::MediaWriter media;
    GrantTargets::MediaPermission mediaPermission;
};
Targets &targets()
{
    static HookSlot<Targets> t;
    return t.value();
}
} // namespace

void GrantTargets::addFlagWriter(const QString &area, FlagWriter w)
{
    targets().flags.insert(area, std::move(w));
}
void GrantTargets::addPublishWriter(MediaWriter w, MediaPermission present)
{
    targets().media = std::move(w);
    targets().mediaPermission = std::move(present);
}
GrantTargets::FlagWriter GrantTargets::flagWriter(const QString &area)
{
    return targets().flags.value(area);
}
void GrantTargets::clear()
{
    targets() = Targets();
}

const GrantTargets::MediaWriter &GrantTargets::media()
{
    return targets().media;
}
const GrantTargets::MediaPermission &GrantTargets::mediaPermission()
{
    return targets().mediaPermission;
}

QString GrantTargets::resolvePublishPermission(const QString &present, int mic, int camera)
{
    if (mic == 0 && camera == 0)
        return QString();
    // "Leave unchanged" keeps what the participant has now, so a microphone grant alone never
    // hands out a camera, and a camera withdrawal alone never hands out a microphone. A camera
    // granted to a participant without a microphone is a camera alone; a withdrawn microphone
    // takes the camera with it.
    const bool micNow = present == QLatin1String("audio_only") || present == QLatin1String("video_audio");
    const bool camNow = present == QLatin1String("video_only") || present == QLatin1String("video_audio");
    const bool micOn = mic > 0 ? true : mic < 0 ? false : micNow;
    const bool camOn = camera > 0 ? true : camera < 0 ? false : camNow;
    if (!micOn)
        return camOn && mic == 0 ? QStringLiteral("video_only") : QStringLiteral("none");
    return camOn ? QStringLiteral("video_audio") : QStringLiteral("audio_only");
}
