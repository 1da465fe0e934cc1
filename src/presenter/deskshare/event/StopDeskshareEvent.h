#pragma once

#include "core/framework/CommandEvent.h"

class DeskshareModel;

/// Asks the local desk-share program to stop publishing (for the stream's publisher) or showing.
class StopDeskshareEvent : public CommandEvent
{
public:
    static inline const QString STOP_DESKSHARE = QStringLiteral("stop_deskshare");
    explicit StopDeskshareEvent(DeskshareModel *model) : CommandEvent(STOP_DESKSHARE), model(model) {}
    DeskshareModel *model;
};
