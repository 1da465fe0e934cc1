#pragma once

#include "core/framework/CommandEvent.h"

/// Ends the class for everyone.
class FinishClassEvent : public CommandEvent
{
public:
    static inline const QString FINISH_CLASS = QStringLiteral("finish_class");
    FinishClassEvent() : CommandEvent(FINISH_CLASS) {}
};
