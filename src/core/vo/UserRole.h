#pragma once

/// Participant roles. The codes are ordered: a rule for ADMIN and above admits SUPERUSER too.
class UserRole
{
public:
    static constexpr int ANONTMOUS = 0; ///< anonymous (the name is spelt so on purpose)
    static constexpr int STUDENT = 1;
    static constexpr int TEACHER = 2;
    static constexpr int ADMIN = 3;
    static constexpr int SUPERUSER = 4;
};
