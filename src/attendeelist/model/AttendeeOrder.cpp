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
        if (e.status == UserOzoStatus::INVISIBLE) {
            if (live && viewerIsAdmin)
                others << e.user;
            continue;
        }
        if (e.user->role() == UserRole::TEACHER) {
            teachers << e.user;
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
            User *u = *own;
            r.publishers.erase(own);
            r.publishers.prepend(u);
        }
    }
    r.userList = r.publishers + others;
    for (User *t : std::as_const(teachers)) {
        if (!r.publishers.contains(t))
            r.userList.prepend(t);
    }
    return r;
}
