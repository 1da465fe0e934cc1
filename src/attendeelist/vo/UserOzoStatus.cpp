/*
 * Builds and serves one process-wide table of statuses, keyed by code. init() has to run with a
 * language before lookups find anything; until then a code gives null and the chooser list is
 * empty. The table owns the objects, and callers get plain pointers that are valid only until it
 * is released.
 */
#include "attendeelist/vo/UserOzoStatus.h"

#include "attendeelist/assets/IAttendanceAssets.h"
#include "attendeelist/lang/IAttendanceLanguage.h"
#include "core/model/GlobalModel.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"

#include <QQmlEngine>

#include <map>
#include <memory>

namespace {
// The map is created on first use, so it does not depend on the initialisation order of other
// static objects.
std::map<int, std::unique_ptr<UserOzoStatus>> &table()
{
    static std::map<int, std::unique_ptr<UserOzoStatus>> t;
    return t;
}
} // namespace

UserOzoStatus::UserOzoStatus(int code, int menuPriority, int listPriority, const QString &listCaption,
                             const QString &menuCaption, const QUrl &icon)
    : m_code(code), m_menuPriority(menuPriority), m_listPriority(listPriority), m_listCaption(listCaption),
      m_menuCaption(menuCaption), m_icon(icon)
{
}

void UserOzoStatus::init(const IAttendanceLanguage *lang, const IAttendanceAssets *assets)
{
    auto &t = table();
    // Without a language the table stays empty, so a later call can still fill it.
    if (!t.empty() || !lang)
        return;
    // Takes a pointer to an icon getter, so missing assets lead to an empty URL instead of a call
    // through null.
    const auto url = [assets](QUrl (IAttendanceAssets::*icon)() const) { return assets ? (assets->*icon)() : QUrl(); };
    const auto add = [&t](int code, int menu, int list, const QString &listCaption, const QString &menuCaption,
                          const QUrl &icon) {
        t[code] = std::make_unique<UserOzoStatus>(code, menu, list, listCaption, menuCaption, icon);
        // The table owns its statuses; one that QML gets from an invokable must not become the
        // garbage collector's to delete.
        QQmlEngine::setObjectOwnership(t[code].get(), QQmlEngine::CppOwnership);
    };
    add(AGREE, 1, 4, lang->AGREE(), lang->AGREE(), url(&IAttendanceAssets::AGREE_ICON));
    add(DISAGREE, 2, 3, lang->DISAGREE(), lang->DISAGREE(), url(&IAttendanceAssets::DISAGREE_ICON));
    add(RAISE_HAND, 3, 1, lang->RAISE_HAND(), lang->RAISE_HAND(), url(&IAttendanceAssets::RAISE_HAND_ICON));
    add(BAD_VOICE, 4, 2, lang->BAD_VOICE(), lang->BAD_VOICE(), url(&IAttendanceAssets::BAD_VOICE_ICON));
    add(APPLAUSE, 5, 5, lang->APPLAUSE(), lang->APPLAUSE(), url(&IAttendanceAssets::APPLAUSE_ICON));
    add(HAPPY, 6, 6, lang->HAPPY(), lang->HAPPY(), url(&IAttendanceAssets::HAPPY_ICON));
    add(SAD, 7, 7, lang->SAD(), lang->SAD(), url(&IAttendanceAssets::SAD_ICON));
    add(INVISIBLE, 0, 0, lang->INVISIBLE(), lang->INVISIBLE(), url(&IAttendanceAssets::INVISIBLE_ICON));
    add(HIDDEN, -1, -1, QString(), QString(), QUrl());
    // The only status whose two captions differ.
    add(NO_STATUS, 8, 8, lang->REMOVE_STATUS(), lang->SHARE_YOUR_STATUS(), url(&IAttendanceAssets::EMPTY_ICON));
}

const UserOzoStatus *UserOzoStatus::getStatusByCode(int code)
{
    const auto &t = table();
    const auto it = t.find(code);
    return it == t.end() ? nullptr : it->second.get();
}

QList<UserOzoStatus *> UserOzoStatus::statusList()
{
    QList<UserOzoStatus *> out;
    const auto &t = table();
    const User *user = GlobalModel::getInstance()->currentUser();
    const auto take = [&](int code) {
        const auto it = t.find(code);
        if (it != t.end())
            out << it->second.get();
    };
    // An administrator gets codes 0 to 8, nine entries in a filled table; others, or no current
    // user, get eight. HIDDEN is in neither range.
    if (user && user->role() == UserRole::ADMIN)
        take(INVISIBLE);
    for (int code = AGREE; code <= NO_STATUS; ++code)
        take(code);
    return out;
}

void UserOzoStatus::releaseTable()
{
    // Destroys the status objects, so pointers obtained earlier must not be used afterwards.
    table().clear();
}
