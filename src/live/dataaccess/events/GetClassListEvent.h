#pragma once

#include "core/framework/CommandEvent.h"

/// Would store the current user's running sessions; nothing dispatches it.
class GetClassListEvent : public CommandEvent
{
public:
    static inline const QString GET_COURSE_LIST = QStringLiteral("GET_COURSE_LIST");
    GetClassListEvent() : CommandEvent(GET_COURSE_LIST) {}
};
