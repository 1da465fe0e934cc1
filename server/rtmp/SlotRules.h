#pragma once

#include "server/rtmp/SharedObjectClient.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace ozo::server {

/// Decides whether a member may write a slot, as a real class server checks it: only the keys the
/// area's clients use, owner keys only from a teacher of the session naming himself or from a host
/// (an owner of the global object), grant keys only from a host, the presenter's, the pointer's
/// and the whiteboard's keys only from a host or a presenter owner, the note only from a host or a
/// note grantee, the server's own keys never, a participant's status only by himself, and of a
/// conversion progress object only an upload's own "uploading" and "error" reports, by the member
/// who reported the upload first or a host.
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
    /// The members of a record as the AMF0 codec gives it (a plain, typed, ordered or ECMA
    /// object); empty for anything else.
    static QVariantMap fieldsOf(const QVariant &value);

    /// What the rules ask of the session's other objects.
    struct Rights
    {
        OwnerCheck isHost;
        /// Whether a user holds the presenter grant (the presenter, the pointer and the whiteboard).
        OwnerCheck isPresenterOwner;
        /// Whether a user holds the note's grant.
        OwnerCheck isNoteOwner;
        /// Whether a user holds the desk-share grant (the running stream's name).
        OwnerCheck isDeskshareOwner;
        /// Of a conversion progress object: who reported its upload first; empty while nobody has.
        QString uploader;
    };

    /// Whether from may set slot of the area's object to value (an invalid value asks for removal).
    static bool mayWrite(const QString &area, const SharedObjectClient &from, const QString &slot,
                         const QVariant &value, const Rights &rights);
    /// Whether the slot is one of the area's keys: one of its prefixes, with the parameters that
    /// prefix takes (none, a user name, an index, or a shape's tab, page and index).
    static bool isKnownSlot(const QString &area, const QString &slot);

    /// Tab and page numbers: a whiteboard page runs up to 10000.
    static constexpr int kMaxIndexDigits = 5;
    static constexpr int kMaxFileCodeLength = 64;
    static constexpr int kMaxUserNameLength = 128;
    /// Digits of an index in a slot name (a chat message, a tab, a shape).
    static constexpr int kMaxSlotIndexDigits = 9;

    /// Whether a media grant's value lets its user publish ("audio_only", "video_only", "video_audio").
    static bool grantsPublishing(const QVariant &permission);
    /// Whether the area part of an object name (what follows the session name and "_") names an
    /// object the client opens: a fixed area, a whiteboard tab or page, or a conversion's progress.
    static bool isAreaName(const QString &area);

    /// Shared-object messages only the server sends.
    static bool isServerMessage(const QString &method);
};

} // namespace ozo::server
