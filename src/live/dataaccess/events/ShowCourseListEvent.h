#pragma once

#include "core/framework/CommandEvent.h"

/// Lists the user's running class sessions for choosing.
class ShowCourseListEvent : public CommandEvent
{
public:
    static inline const QString SHOW_COURSE_LIST = QStringLiteral("SHOW_COURSE_LIST");
    ShowCourseListEvent() : CommandEvent(SHOW_COURSE_LIST) {}
};
