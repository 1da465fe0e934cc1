#pragma once

#include "server/rtmp/SharedObjectClient.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace ozo::server {

/// Decides whether a member may write a slot, as a real class server checks it: owner keys only
/// from a teacher of the session naming himself or from a host (an owner of the global object),
/// grant keys only from a host, the server's own keys never, a participant's status only by himself.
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
    static bool mayWrite(const QString &area, const SharedObjectClient &from, const QString &slot,
                         const QVariant &value, const OwnerCheck &isHost);

    /// Shared-object messages only the server sends.
    static bool isServerMessage(const QString &method);
};

} // namespace ozo::server
