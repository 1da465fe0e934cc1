#pragma once

#include "core/framework/CommandEvent.h"

/// Shares a layout choice with every participant.
class ChangeLayoutEvent : public CommandEvent
{
public:
    static inline const QString CHANGE_LAYOUT = QStringLiteral("change_layout");
    explicit ChangeLayoutEvent(const QString &targetLayout) : CommandEvent(CHANGE_LAYOUT), targetLayout(targetLayout) {}
    QString targetLayout;
};
