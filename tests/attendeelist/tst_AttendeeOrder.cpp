/*
 * Checks that moving one participant at a time gives the same attendee list as ordering the whole
 * class afresh. A data table describes the moves as short strings; each is parsed into the entry
 * map, passed to AttendeeOrder::update, and the result is compared with the static
 * AttendeeOrder::order over that same map. Entries hold raw pointers to users owned by a second
 * map, so makeClass has to run before entries are read, and a user has to stay alive while an
 * entry or an order still points to it. A separate test swaps a participant's record and then
 * removes one.
 */
#include "attendeelist/model/AttendeeOrder.h"
#include "attendeelist/vo/UserOzoStatus.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"

#include <QTest>

#include <map>
#include <memory>

namespace {
/// One change of a participant: "name status permission publishing onPresenter", e.g. "s3 8 video 1 0".
struct Move
{
    QString name;
    AttendeeOrder::Entry entry;
};
} // namespace

class tst_AttendeeOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void moveEqualsFullOrder_data();
    void moveEqualsFullOrder();
    void replacedRecordTakesTheRow();

private:
    /// A class of a teacher, an administrator and students with shared, Persian and padded last names.
    void makeClass();
    QList<AttendeeOrder::Entry> entries() const;

    // Owns the users that the entries in m_entries point to, so dropping a user here leaves its
    // entry dangling until that entry is changed too.
    std::map<QString, std::unique_ptr<User>> m_users;
    std::map<QString, AttendeeOrder::Entry> m_entries; // by username, as the model lists them
};

void tst_AttendeeOrder::makeClass()
{
    // QTest runs every data row on the same object, so the class is built anew for each row and no
    // earlier move carries over.
    m_users.clear();
    m_entries.clear();
    // The values are picked for ties and edges: s4 and s5 share one last name, s2 has the name of
    // s1 with spaces around it, and the statuses 0 and -1 are the invisible and hidden cases of
    // the rows below.
    const struct
    {
        const char *name;
        const char *lastName;
        int role;
        int status;
        const char *permission;
        bool publishing;
    } people[] = {
        {"t1", "Zand", UserRole::TEACHER, 8, "video_audio", true},
        {"t2", "Amini", UserRole::TEACHER, 8, "video_audio", false},
        {"a1", "Karimi", UserRole::ADMIN, 8, "", false},
        {"me", "Moradi", UserRole::STUDENT, 8, "audio", false},
        {"s1", "Rahimi", UserRole::STUDENT, 8, "video_audio", true},
        {"s2", "  Rahimi ", UserRole::STUDENT, 3, "", false},
        {"s3", "\u0627\u062d\u0645\u062f\u06cc", UserRole::STUDENT, 8, "audio", false},
        {"s4", "Bahrami", UserRole::STUDENT, 0, "", false},
        {"s5", "Bahrami", UserRole::STUDENT, 8, "none", false},
        {"s6", "Ebadi", UserRole::STUDENT, -1, "", false},
        {"s7", "\u0632\u0627\u0631\u0639", UserRole::STUDENT, 8, "video", true},
    };
    for (const auto &p : people) {
        auto u = std::make_unique<User>();
        u->setUsername(QString::fromUtf8(p.name));
        u->setLastName(QString::fromUtf8(p.lastName));
        u->setRole(p.role);
        AttendeeOrder::Entry e;
        e.user = u.get();
        e.status = p.status;
        e.permission = QString::fromUtf8(p.permission);
        e.publishing = p.publishing;
        m_entries[u->username()] = e;
        // std::move only casts here; the pointer is given up when the assignment runs, after
        // u->username() has supplied the key.
        m_users[u->username()] = std::move(u);
    }
}

QList<AttendeeOrder::Entry> tst_AttendeeOrder::entries() const
{
    QList<AttendeeOrder::Entry> out;
    // std::map walks its keys in sorted order, so the input is listed by username (a1, me, s1 to
    // s7, t1, t2) and not in the order expected on screen.
    for (const auto &[name, e] : m_entries)
        out << e;
    return out;
}

void tst_AttendeeOrder::moveEqualsFullOrder_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QStringList>("moves");

    // Moves stay plain strings in the table and are parsed in the test, so a failing row shows by
    // its name alone which change broke.
    const auto row = [](const char *name, bool live, bool admin, std::initializer_list<const char *> moves) {
        QStringList list;
        for (const char *m : moves)
            list << QString::fromLatin1(m);
        QTest::newRow(name) << live << admin << list;
    };
    row("silent student starts publishing", true, false, {"s3 8 audio 1 0"});
    row("publisher stops", true, false, {"s1 8 video_audio 0 0"});
    row("permission taken away", true, false, {"s7 8 none 0 0"});
    row("student goes on the presenter area", true, false, {"s1 8 video_audio 1 1"});
    row("teacher goes on the presenter area", true, false, {"t2 8 video_audio 0 1"});
    row("both teachers on the presenter area", true, false, {"t2 8 video_audio 0 1", "t1 8 video_audio 1 1"});
    row("own user gets permission", true, false, {"me 8 video 0 0"});
    row("own user loses permission", true, false, {"me 8 none 0 0"});
    row("own user is not promoted outside live", false, false, {"me 8 video 1 0"});
    row("participant hides", true, false, {"s1 -1 video_audio 1 0"});
    row("hidden participant comes back", true, false, {"s6 8 audio 1 0"});
    row("invisible seen by an administrator", true, true, {"s4 8 video 1 0", "s2 0 - 0 0"});
    row("invisible left out for a student", true, false, {"s1 0 video_audio 1 0"});
    row("status change keeps the place", true, false, {"s2 5 - 0 0"});
    // Repeats the status, permission and publishing flag that makeClass gave s1, so update has to
    // report that nothing changed.
    row("nothing changes", true, false, {"s1 8 video_audio 1 0"});
    // The order is compared after each of the nine moves, so an error left behind by one step
    // shows in a later one; s3, t1 and me each move twice.
    row("many moves in turn", true, true,
        {"s3 8 audio 1 0", "s1 8 video_audio 0 0", "t1 8 video_audio 1 1", "me 8 audio 1 0", "s5 8 video 0 0",
         "s3 -1 audio 1 0", "t1 8 video_audio 1 0", "s7 0 video 1 0", "me 3 - 0 0"});
}

void tst_AttendeeOrder::moveEqualsFullOrder()
{
    QFETCH(bool, live);
    QFETCH(bool, admin);
    QFETCH(QStringList, moves);
    const QString own = QStringLiteral("me");
    makeClass();
    AttendeeOrder order;
    order.reset(entries(), live, own, admin);
    // Checks the starting list first, so that a later mismatch can be put down to a move.
    QCOMPARE(order.userList(), AttendeeOrder::order(entries(), live, own, admin).userList);

    for (const QString &move : std::as_const(moves)) {
        const QStringList f = move.split(QLatin1Char(' '));
        // Guards the at() calls below: a move with a missing field fails here instead of indexing
        // past the end.
        QCOMPARE(f.size(), 5);
        // A reference into the map, so that entries() further down sees the same change that
        // update gets. For "s2 5 - 0 0" it sets status 5, an empty permission and both flags
        // false.
        AttendeeOrder::Entry &e = m_entries[f.at(0)];
        e.status = f.at(1).toInt();
        e.permission = f.at(2) == QLatin1String("-") ? QString() : f.at(2);
        e.publishing = f.at(3) == QLatin1String("1");
        e.onPresenter = f.at(4) == QLatin1String("1");
        const QList<User *> before = order.userList();
        const bool changed = order.update(f.at(0), e);

        const AttendeeOrder::Result full = AttendeeOrder::order(entries(), live, own, admin);
        QCOMPARE(order.userList(), full.userList);
        QCOMPARE(order.publishers(), full.publishers);
        // The expected return value comes from the lists themselves: true exactly when the users
        // shown or their order differ from before the move.
        QCOMPARE(changed, before != full.userList);
    }
}

void tst_AttendeeOrder::replacedRecordTakesTheRow()
{
    makeClass();
    AttendeeOrder order;
    order.reset(entries(), true, QStringLiteral("me"), false);
    // A new record of s1 replaces the earlier one: one row, the new record in it.
    auto fresh = std::make_unique<User>();
    fresh->setUsername(QStringLiteral("s1"));
    fresh->setLastName(QStringLiteral("Abbasi"));
    fresh->setRole(UserRole::STUDENT);
    // Only the user pointer changes; status, permission and publishing flag stay as makeClass set
    // them.
    AttendeeOrder::Entry &e = m_entries[QStringLiteral("s1")];
    e.user = fresh.get();
    QVERIFY(order.update(QStringLiteral("s1"), e));
    // This assignment destroys the earlier s1, so it has to come after update has been given the
    // new pointer. Moving the unique_ptr leaves the address in e.user valid.
    m_users[QStringLiteral("s1")] = std::move(fresh);
    QCOMPARE(order.userList(), AttendeeOrder::order(entries(), true, QStringLiteral("me"), false).userList);
    // A participant whose record is gone leaves the list.
    AttendeeOrder::Entry gone;
    QVERIFY(order.update(QStringLiteral("s7"), gone));
    // The map follows only now, so the full order below is computed without s7; its User object
    // stays in m_users.
    m_entries.erase(QStringLiteral("s7"));
    QCOMPARE(order.userList(), AttendeeOrder::order(entries(), true, QStringLiteral("me"), false).userList);
}

QTEST_GUILESS_MAIN(tst_AttendeeOrder)
#include "tst_AttendeeOrder.moc"
