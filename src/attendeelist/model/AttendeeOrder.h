#pragma once

#include <QCollator>
#include <QList>
#include <QString>

#include <optional>
#include <unordered_map>

class User;

/// The attendee order: who is heard and seen first. Pure, so it is tested with tables.
class AttendeeOrder
{
public:
    /// One participant as the order reads him.
    struct Entry
    {
        User *user = nullptr;
        int status = 8;           ///< his status code
        QString permission;       ///< publish permission; empty or "none" when he may not publish
        bool publishing = false;  ///< his publish status is not "stop"
        bool onPresenter = false; ///< his media is shown on the presenter area
    };
    struct Result
    {
        QList<User *> userList;   ///< the whole ordered list
        QList<User *> publishers; ///< its front group
    };

    /// Teachers on the presenter area first; then (live) the own user when he is in the front group;
    /// then the publishing participants and the teachers not on the presenter area, then the
    /// permitted but silent ones, then the rest, each group by last name. Status -1 is left out,
    /// and 0 unless the viewer is an administrator in a live session.
    static Result order(const QList<Entry> &entries, bool live, const QString &ownUsername, bool viewerIsAdmin);

    /// The same order kept up to date one participant at a time: a change moves only his row.
    /// Participants of equal place keep their usernames' order, as entries listed by username do.
    AttendeeOrder();
    /// Orders every entry afresh under these viewer conditions.
    void reset(const QList<Entry> &entries, bool live, const QString &ownUsername, bool viewerIsAdmin);
    /// Moves, adds or removes (status -1, or a null user) the participant `username` as his entry
    /// now reads; a record replaced under the same username takes the earlier one's row.
    /// Returns true when the list changed.
    bool update(const QString &username, const Entry &entry);
    bool sameViewer(bool live, const QString &ownUsername, bool viewerIsAdmin) const;
    const QList<User *> &userList() const { return m_list; }
    /// The front group of the list (`Result::publishers`).
    QList<User *> publishers() const;

private:
    /// Where a participant stands: his group, then his last name's collation key, then his username.
    struct Place
    {
        int group = 0;
        std::optional<QCollatorSortKey> key;
        QString username;
        User *user = nullptr;
    };
    static bool before(const Place &a, const Place &b);
    /// His place under the viewer conditions; nullopt when the list leaves him out.
    std::optional<Place> placeOf(const QString &username, const Entry &e) const;
    qsizetype indexOf(const Place &place) const;
    qsizetype lowerBound(const Place &place) const;

    QCollator m_collator;
    bool m_live = false;
    bool m_viewerIsAdmin = false;
    QString m_ownUsername;
    QList<User *> m_list;
    QList<const Place *> m_places;               ///< beside m_list, the places the list is ordered by
    std::unordered_map<QString, Place> m_byName; ///< nodes stay put, so m_places may point at them
};
