/*
 * Sorts participants into groups, then by last name within most of them, in two ways. One is a
 * static pass that builds the list and its front group from scratch. The other is an object that
 * keeps a sorted list: reset() fixes the viewer conditions and sorts everyone, and update() then
 * moves a single row by binary search. Both use the same grouping tests, so a change to one must
 * be made in the other. The places in the name map, the sorted pointers to them and the user list
 * must change together.
 */
#include "attendeelist/model/AttendeeOrder.h"

#include "attendeelist/vo/UserOzoStatus.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

AttendeeOrder::Result AttendeeOrder::order(const QList<Entry> &entries, bool live, const QString &ownUsername,
                                           bool viewerIsAdmin)
{
    QList<User *> teachers, publishing, permitted, others;
    for (const Entry &e : entries) {
        if (!e.user || e.status == UserOzoStatus::HIDDEN)
            continue;
        // Tested before the role, so an invisible teacher is handled as invisible and never joins
        // the teachers.
        if (e.status == UserOzoStatus::INVISIBLE) {
            if (live && viewerIsAdmin)
                others << e.user;
            continue;
        }
        if (e.user->role() == UserRole::TEACHER) {
            teachers << e.user;
            // Such a teacher is in both lists; the last loop relies on that to avoid adding him
            // twice.
            if (!e.onPresenter)
                publishing << e.user;
            continue;
        }
        const bool mayPublish = !e.permission.isEmpty() && e.permission != QLatin1String("none");
        if (!mayPublish || e.onPresenter)
            others << e.user;
        else if (e.publishing)
            publishing << e.user;
        else
            permitted << e.user;
    }

    QCollator collator{QLocale(QStringLiteral("fa_IR"))};
    const auto byLastName = [&collator](const User *a, const User *b) {
        return collator.compare(a->lastName(), b->lastName()) < 0;
    };
    std::stable_sort(publishing.begin(), publishing.end(), byLastName);
    std::stable_sort(permitted.begin(), permitted.end(), byLastName);
    std::stable_sort(others.begin(), others.end(), byLastName);

    Result r;
    r.publishers = publishing + permitted;
    if (live) {
        const auto own = std::find_if(r.publishers.begin(), r.publishers.end(),
                                      [&ownUsername](const User *u) { return u->username() == ownUsername; });
        if (own != r.publishers.end() && !ownUsername.isEmpty()) {
            // The pointer is copied out first because erase() invalidates the iterator.
            User *u = *own;
            r.publishers.erase(own);
            r.publishers.prepend(u);
        }
    }
    r.userList = r.publishers + others;
    // Prepending reverses the entry order: presenter teachers entered as a, b end up as b, a at
    // the top.
    for (User *t : std::as_const(teachers)) {
        if (!r.publishers.contains(t))
            r.userList.prepend(t);
    }
    return r;
}

namespace {
// The numeric order is the list order, since before() compares these values; Own to Permitted must
// stay adjacent because publishers() cuts out that range.
enum Group
{
    PresenterTeachers, ///< teachers on the presenter area, last username first
    Own,               ///< the own user, live, when he is in the front group
    Publishing,
    Permitted,
    Others,
};
} // namespace

AttendeeOrder::AttendeeOrder() : m_collator(QLocale(QStringLiteral("fa_IR"))) {}

// Stored places depend on these three conditions and update() reuses them, so when this returns
// false only a reset() brings the list in line.
bool AttendeeOrder::sameViewer(bool live, const QString &ownUsername, bool viewerIsAdmin) const
{
    return m_live == live && m_ownUsername == ownUsername && m_viewerIsAdmin == viewerIsAdmin;
}

std::optional<AttendeeOrder::Place> AttendeeOrder::placeOf(const QString &username, const Entry &e) const
{
    if (!e.user || e.status == UserOzoStatus::HIDDEN)
        return std::nullopt;
    Place p;
    p.user = e.user;
    p.username = username;
    if (e.status == UserOzoStatus::INVISIBLE) {
        if (!(m_live && m_viewerIsAdmin))
            return std::nullopt;
        p.group = Others;
    } else if (e.user->role() == UserRole::TEACHER) {
        p.group = e.onPresenter ? PresenterTeachers : Publishing;
    } else {
        const bool mayPublish = !e.permission.isEmpty() && e.permission != QLatin1String("none");
        p.group = (!mayPublish || e.onPresenter) ? Others : e.publishing ? Publishing : Permitted;
    }
    if (m_live && !m_ownUsername.isEmpty() && (p.group == Publishing || p.group == Permitted) &&
        e.user->username() == m_ownUsername)
        p.group = Own;
    // Whether a key exists depends on the group alone, so two places of the same group either both
    // have one or both lack one.
    if (p.group != PresenterTeachers && p.group != Own)
        p.key = m_collator.sortKey(e.user->lastName());
    return p;
}

// Usernames are unique in the map, so the final comparison leaves no ties between stored places
// and a binary search can find an exact row.
bool AttendeeOrder::before(const Place &a, const Place &b)
{
    if (a.group != b.group)
        return a.group < b.group;
    if (a.group == PresenterTeachers)
        return b.username < a.username;
    if (a.key && b.key) {
        const int c = a.key->compare(*b.key);
        if (c != 0)
            return c < 0;
    }
    return a.username < b.username;
}

qsizetype AttendeeOrder::lowerBound(const Place &place) const
{
    const auto it = std::lower_bound(m_places.cbegin(), m_places.cend(), &place,
                                     [](const Place *a, const Place *b) { return before(*a, *b); });
    return it - m_places.cbegin();
}

// Compares addresses, not contents: the argument must be the place stored in the map, and a copy
// of it gives -1.
qsizetype AttendeeOrder::indexOf(const Place &place) const
{
    const qsizetype i = lowerBound(place);
    return i < m_places.size() && m_places.at(i) == &place ? i : -1;
}

void AttendeeOrder::reset(const QList<Entry> &entries, bool live, const QString &ownUsername, bool viewerIsAdmin)
{
    m_live = live;
    m_ownUsername = ownUsername;
    m_viewerIsAdmin = viewerIsAdmin;
    m_list.clear();
    m_places.clear();
    m_byName.clear();
    for (const Entry &e : entries) {
        if (!e.user)
            continue;
        // When a username occurs twice, the later entry that has a place replaces the earlier one.
        if (std::optional<Place> p = placeOf(e.user->username(), e))
            m_byName.insert_or_assign(p->username, std::move(*p));
    }
    m_places.reserve(m_byName.size());
    for (const auto &[name, p] : m_byName)
        m_places << &p;
    std::sort(m_places.begin(), m_places.end(), [](const Place *a, const Place *b) { return before(*a, *b); });
    m_list.reserve(m_places.size());
    for (const Place *p : std::as_const(m_places))
        m_list << p->user;
}

bool AttendeeOrder::update(const QString &username, const Entry &entry)
{
    std::optional<Place> now = placeOf(username, entry);
    const auto old = m_byName.find(username);
    if (old != m_byName.end()) {
        const Place &was = old->second;
        // The old key was computed when the place was stored, so a changed last name is noticed
        // even if the user pointer is the same.
        if (now && now->user == was.user && now->group == was.group && (!now->key || now->key->compare(*was.key) == 0))
            return false;
        // The row must be found and removed before the map node is erased, because the sorted
        // pointers refer to that node.
        const qsizetype i = indexOf(was);
        if (i >= 0) {
            m_places.remove(i);
            m_list.remove(i);
        }
        m_byName.erase(old);
    } else if (!now) {
        return false;
    }
    if (now) {
        // Stored in the map first, so that the pointer put into m_places is the node's lasting
        // address.
        const Place &p = m_byName.emplace(username, std::move(*now)).first->second;
        const qsizetype i = lowerBound(p);
        m_places.insert(i, &p);
        m_list.insert(i, p.user);
    }
    return true;
}

QList<User *> AttendeeOrder::publishers() const
{
    // Both probes have no key and an empty username, so they sort ahead of their whole group. With
    // two presenter teachers, the own user, three publishing and one permitted, the bounds are 2
    // and 7, giving five rows from index 2.
    Place front;
    front.group = Own;
    Place back;
    back.group = Others;
    const qsizetype from = lowerBound(front);
    const qsizetype count = lowerBound(back) - from;
    // Qt's mid() of an empty list copies from a null pointer, which the sanitizers call undefined.
    if (count <= 0)
        return {};
    return m_list.mid(from, count);
}
