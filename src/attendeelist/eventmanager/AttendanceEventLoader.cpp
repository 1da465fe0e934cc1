#include "attendeelist/eventmanager/AttendanceEventLoader.h"

#include "attendeelist/AttendanceLogging.h"
#include "attendeelist/consts/AttendanceKeys.h"
#include "attendeelist/model/AttendanceModel.h"
#include "attendeelist/vo/UserOzoStatus.h"
#include "core/model/GlobalModel.h"
#include "core/vo/User.h"

#include <cmath>
#include <limits>

int AttendanceEventLoader::statusCode(const QVariant &value)
{
    // A removed key leaves the participant with no status, not invisible.
    if (!value.isValid() || value.isNull())
        return UserOzoStatus::NO_STATUS;
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok || !std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<qint32>::min() ||
        d > std::numeric_limits<qint32>::max())
        return 0;
    return int(d);
}

void AttendanceEventLoader::handleEvent(const OzoEvent &event, double, bool moreFollows)
{
    const QString prefix = event.prefix();
    const QString username = event.param(0);
    if ((prefix == AttendanceKeys::USER_STATUS || prefix == AttendanceKeys::USER_INFO) && username.isEmpty()) {
        qCDebug(lcAttendance) << "ignored key without a user name:" << event.key();
        return;
    }
    if (prefix == AttendanceKeys::USER_STATUS) {
        changeUserStatus(username, statusCode(event.value()), moreFollows);
    } else if (prefix == AttendanceKeys::USER_INFO) {
        // Records are never removed during a class; a removed one has nothing to re-type.
        std::unique_ptr<User> user = User::extractFromObject(event.value());
        if (!user) {
            qCDebug(lcAttendance) << "ignored record key without a record:" << event.key();
            return;
        }
        // The key names the participant; a record without a name of its own takes it.
        if (user->username().isEmpty())
            user->setUsername(username);
        updateUserInfo(username, user.release(), moreFollows);
    } else {
        qCDebug(lcAttendance) << "ignored key" << event.key();
    }
}

void AttendanceEventLoader::changeUserStatus(const QString &username, int code, bool moreFollows)
{
    m_model->changeUserStatus(username, code, moreFollows);
}

void AttendanceEventLoader::updateUserInfo(const QString &username, User *record, bool moreFollows)
{
    m_model->updateUserInfo(username, record, moreFollows);
}

void AttendanceEventLoader::reset()
{
    m_model->reset();
}

void AttendanceEventLoader::onServerMessage(const QString &method, const QVariantList &args)
{
    if (method != AttendanceKeys::SYNC_TOTAL_TIME) {
        qCDebug(lcAttendance) << "ignored server message" << method;
        return;
    }
    if (args.size() < 2) {
        qCDebug(lcAttendance) << "ignored" << method << "with" << args.size() << "arguments";
        return;
    }
    syncTotalTime(args.at(0).toDouble(), args.at(1).toInt());
}

void AttendanceEventLoader::syncTotalTime(double elapsedMs, int timeStatus)
{
    GlobalModel::getInstance()->updateTimeInfo(elapsedMs, timeStatus);
}
