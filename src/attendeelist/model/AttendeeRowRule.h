#pragma once

#include <QString>

/// Whether an attendee row shows the participant's media panel.
class AttendeeRowRule
{
public:
    /// "media" when he may publish, is not the media owner, the layout shows publishers in the
    /// attendee list and his media is not on the presenter area; else "no_media".
    static QString state(const QString &permission, bool isMediaOwner, bool publishersInAttendanceList,
                         bool onPresenter)
    {
        const bool mayPublish = !permission.isEmpty() && permission != QLatin1String("none");
        return mayPublish && !isMediaOwner && publishersInAttendanceList && !onPresenter ? QStringLiteral("media")
                                                                                         : QStringLiteral("no_media");
    }
};
