#pragma once

#include <QString>

#include <functional>

class EventDispatcher;
class User;

/// What the media area needs of the attendee list, which sits above it: the participants' records
/// and the dispatcher of "attendance_changed". The attendee list installs it when it is made.
class AttendanceLink
{
public:
    static inline const QString ATTENDANCE_CHANGED = QStringLiteral("attendance_changed");

    struct Functions
    {
        std::function<User *(const QString &username)> userByName;
        std::function<EventDispatcher *()> area;
    };
    static void install(Functions functions);
    static void uninstall();

    /// The participant's record; without an attendee list only the current user is known.
    static User *userByName(const QString &username);
    /// The attendee list's dispatcher, or none.
    static EventDispatcher *area();
    /// Raises "attendance_changed" on the attendee list, when there is one.
    static void raiseAttendanceChanged();
};
