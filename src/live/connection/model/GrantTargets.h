#pragma once

#include <QString>
#include <functional>

/// The areas that hold per-user grants, as the grant command reaches them. Each area sits above
/// server access, so it registers its writer here when it is created.
class GrantTargets
{
public:
    using FlagWriter = std::function<void(const QString &username, bool allowed)>;
    using MediaWriter = std::function<void(const QString &username, const QString &permission)>;
    /// The participant's present publish permission ("none", "audio_only", "video_audio").
    using MediaPermission = std::function<QString(const QString &username)>;

    static void setPresenter(FlagWriter writer);
    static void setChat(FlagWriter writer);
    static void setNote(FlagWriter writer);
    static void setDeskshare(FlagWriter writer);
    static void setMedia(MediaWriter writer, MediaPermission present);
    static void clear();

    static const FlagWriter &presenter();
    static const FlagWriter &chat();
    static const FlagWriter &note();
    static const FlagWriter &deskshare();
    static const MediaWriter &media();
    static const MediaPermission &mediaPermission();

    /// The publish permission after a change of microphone and camera (> 0 grant, < 0 withdraw,
    /// 0 unchanged), from the present one: "video_audio" with both, "audio_only" with the microphone
    /// alone, "none" without the microphone. Empty when both are unchanged.
    static QString resolvePublishPermission(const QString &present, int mic, int camera);
};
