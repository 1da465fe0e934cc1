#pragma once

#include "core/assets/IAssets.h"
#include "core/assets/IconTable.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <utility>

// The attendance icon set's keys, read by OZO_ICON_SET.
// clang-format off
#define OZO_ATTENDANCE_ICONS(icon, own)                                                                                \
    icon(AGREE_ICON) icon(DISAGREE_ICON) icon(RAISE_HAND_ICON) icon(BAD_VOICE_ICON) icon(HAPPY_ICON) icon(SAD_ICON)    \
        icon(APPLAUSE_ICON) icon(INVISIBLE_ICON) icon(EMPTY_ICON) icon(SETTINGS_ICON)
// clang-format on

/// The attendance area's pictures: one per status of the status table and the settings buttons' image.
class IAttendanceAssets : public QObject, public IAssets
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_ATTENDANCE_ICONS(OZO_ICON_PROPERTY, OZO_ICON_PROPERTY)

public:
    OZO_ICON_SET(OZO_ATTENDANCE_ICONS)

protected:
    explicit IAttendanceAssets(IconTable icons, QObject *parent = nullptr) : QObject(parent), m_icons(std::move(icons))
    {
    }

private:
    IconTable m_icons;
};
