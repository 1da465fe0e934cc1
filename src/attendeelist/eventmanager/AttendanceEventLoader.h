#pragma once

#include "attendeelist/eventmanager/IAttendanceEventList.h"
#include "core/eventmanager/IEventLoader.h"

class AttendanceModel;

/// Applies the attendance area's keys to its model, and takes the server's clock message.
class AttendanceEventLoader : public IEventLoader, public IAttendanceEventList
{
public:
    explicit AttendanceEventLoader(AttendanceModel *model) : m_model(model) {}
    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override;
    void connectHandler() override {}
    void reset() override;
    void onServerMessage(const QString &method, const QVariantList &args) override;

    void changeUserStatus(const QString &username, int code, bool moreFollows = false) override;
    void updateUserInfo(const QString &username, User *record, bool moreFollows = false) override;
    /// The server's clock: sets the elapsed time; 5 stops and 6 starts the meeting clock.
    void syncTotalTime(double elapsedMs, int timeStatus);

    /// A status value as a code: a whole 32-bit number, else 0; a removed key is no status (8).
    static int statusCode(const QVariant &value);

private:
    AttendanceModel *m_model;
};
