#pragma once

#include "server/rtmp/SharedObjectClient.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace ozo::server {

/// Decides whether a member may write a slot, as a real class server checks it: owner keys only
/// from a teacher of the session naming himself or from a host (an owner of the global object),
/// grant keys only from a host, the presenter's and the pointer's keys only from a host or a
/// presenter owner, the server's own keys never, a participant's status only by himself, and of a
/// conversion progress object only an upload's own "uploading" and "error" reports.
class SlotRules
{
public:
    /// Answers whether a user is an owner of the session's global object.
    using OwnerCheck = std::function<bool(const QString &username)>;

    /// The slot name's prefix: one leading "@" dropped, then the text before the first "#".
    static QString prefixOf(const QString &slot);
    /// The slot name's first parameter: the first ","-separated text between the first and second "#".
    static QString firstParamOf(const QString &slot);
    /// What the client's loaders take for a granted flag: true, or the text "true".
    static bool isTrue(const QVariant &value);

    /// Whether from may set slot of the area's object to value (an invalid value asks for removal).
    /// isPresenterOwner answers whether a user holds the presenter grant; the presenter's and the
    /// pointer's keys are written by hosts and presenter owners only. isDeskshareOwner answers
    /// whether a user holds the desk-share grant; the desk-share stream name is written by hosts
    /// and desk-share owners only.
    static bool mayWrite(const QString &area, const SharedObjectClient &from, const QString &slot,
                         const QVariant &value, const OwnerCheck &isHost, const OwnerCheck &isPresenterOwner = {},
                         const OwnerCheck &isDeskshareOwner = {});

    /// Tab and page numbers: a whiteboard page runs up to 10000.
    static constexpr int kMaxIndexDigits = 5;
    static constexpr int kMaxFileCodeLength = 64;

    /// Whether a media grant's value lets its user publish ("audio_only", "video_only", "video_audio").
    static bool grantsPublishing(const QVariant &permission);
    /// Whether the area part of an object name (what follows the session name and "_") names an
    /// object the client opens: a fixed area, a whiteboard tab or page, or a conversion's progress.
    static bool isAreaName(const QString &area);

    /// Shared-object messages only the server sends.
    static bool isServerMessage(const QString &method);
};

} // namespace ozo::server
