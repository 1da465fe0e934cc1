#pragma once

#include "core/framework/CommandEvent.h"

/// Asks the local desk-share program to publish this participant's desktop, or to show a stream.
class SetupDeskshareEvent : public CommandEvent
{
public:
    static inline const QString VIEW_DESK_SHARE = QStringLiteral("view_desk_share");
    explicit SetupDeskshareEvent(bool publisher, const QString &streamName = {})
        : CommandEvent(VIEW_DESK_SHARE), publisher(publisher), streamName(streamName)
    {
    }
    bool publisher;
    QString streamName;
};
