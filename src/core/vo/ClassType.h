#pragma once

/// Kinds of class session.
class ClassType
{
public:
    static constexpr int ORDINARY = 1;     ///< a session of the regular timetable
    static constexpr int COMPENSATORY = 2; ///< a make-up session
};
