#pragma once

#include "core/framework/CommandEvent.h"

/// Starts the installed desktop edition with the user and the class session.
class LaunchDesktopEvent : public CommandEvent
{
public:
    static inline const QString LAUNCH_DESKTOP = QStringLiteral("launch_desktop");
    LaunchDesktopEvent() : CommandEvent(LAUNCH_DESKTOP) {}
};
