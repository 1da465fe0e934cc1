#pragma once

#include "core/framework/CommandEvent.h"

/// Asks the media server to remove a participant.
class KickoutUserEvent : public CommandEvent
{
public:
    static inline const QString KICKOUT_USER = QStringLiteral("KICKOUT_USER");
    explicit KickoutUserEvent(const QString &username) : CommandEvent(KICKOUT_USER), username(username) {}
    QString username;
};
