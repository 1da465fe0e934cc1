#pragma once

#include <QString>
#include <functional>

/// The areas that hold per-user grants, as the grant command reaches them. Each area sits above
/// server access, so it registers its writer here under its own name when its model is made
/// (`GrantTargets::registerArea<ChatModel>(name());`); this layer names none of them.
class GrantTargets
{
public:
    using FlagWriter = std::function<void(const QString &username, bool allowed)>;
    using MediaWriter = std::function<void(const QString &username, const QString &permission)>;
    /// The participant's present publish permission ("none", "audio_only", "video_audio").
    using MediaPermission = std::function<QString(const QString &username)>;

    /// Registers the writer of an area whose grant is one flag per user, under the area's name as
    /// the grant event names it; a later writer for the same name replaces the earlier one.
    static void addFlagWriter(const QString &area, FlagWriter writer);
    /// Registers the writer of the publish permission and the reader of the present one.
    static void addPublishWriter(MediaWriter writer, MediaPermission present);
    /// The flag writer registered under the area's name, or an empty one.
    static FlagWriter flagWriter(const QString &area);
    static void clear();

    /// The one-line registration of an area model whose writer has changeGrant(username, allowed).
    template <class Area> static void registerArea(const QString &area)
    {
        addFlagWriter(area, [](const QString &username, bool allowed) {
            Area::getInstance()->mSharedPropertyManager()->changeGrant(username, allowed);
        });
    }
    /// The one-line registration of the area model that holds the publish permissions: its writer
    /// has changeGrant(username, permission) and the model publishPermission(username).
    template <class Area> static void registerPublishArea()
    {
        addPublishWriter(
            [](const QString &username, const QString &permission) {
                Area::getInstance()->mSharedPropertyManager()->changeGrant(username, permission);
            },
            [](const QString &username) { return Area::getInstance()->publishPermission(username); });
    }

    static const MediaWriter &media();
    static const MediaPermission &mediaPermission();

    /// The publish permission after a change of microphone and camera (> 0 grant, < 0 withdraw,
    /// 0 unchanged), from the present one: "video_audio" with both, "audio_only" with the microphone
    /// alone, "video_only" for a camera granted without a microphone, "none" once the microphone is
    /// withdrawn or neither is left. Empty when both are unchanged.
    static QString resolvePublishPermission(const QString &present, int mic, int camera);
};
