#pragma once

#include <QList>
#include <QString>

class User;

/// The attendee order: who is heard and seen first. Pure, so it is tested with tables.
class AttendeeOrder
{
public:
    /// One participant as the order reads him.
    struct Entry
    {
        User *user = nullptr;
        int status = 8;        ///< his status code
        QString permission;    ///< publish permission; empty or "none" when he may not publish
        bool publishing = false; ///< his publish status is not "stop"
        bool onPresenter = false; ///< his media is shown on the presenter area
    };
    struct Result
    {
        QList<User *> userList; ///< the whole ordered list
        QList<User *> publishers; ///< its front group
    };

    /// Teachers on the presenter area first; then (live) the own user when he is in the front group;
    /// then the publishing participants and the teachers not on the presenter area, then the
    /// permitted but silent ones, then the rest, each group by last name. Status -1 is left out,
    /// and 0 unless the viewer is an administrator in a live session.
    static Result order(const QList<Entry> &entries, bool live, const QString &ownUsername, bool viewerIsAdmin);
};
