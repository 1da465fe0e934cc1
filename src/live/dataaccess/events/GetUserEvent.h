#pragma once

#include "core/framework/CommandEvent.h"

/// Fetches a user's record.
class GetUserEvent : public CommandEvent
{
public:
    static inline const QString GET_USER = QStringLiteral("GET_USER");
    explicit GetUserEvent(const QString &username) : CommandEvent(GET_USER), username(username) {}
    QString username;
};
