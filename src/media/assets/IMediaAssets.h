#pragma once

#include "core/assets/IAssets.h"
#include "core/assets/IconTable.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <utility>

// The media icon set's keys, read by OZO_ICON_SET.
// clang-format off
#define OZO_MEDIA_ICONS(icon, own)                                                                                     \
    icon(TERIBUN_ICON) icon(STOP_ICON) icon(MIC_ICON) icon(CAM_ICON) icon(PUBLISH_ICON) icon(HINT_ARROW_ICON)          \
        icon(NO_PUBLISHER_ICON) icon(SETTING_ICON) icon(REFRESH_ICON)
// clang-format on

/// The media area's icons; an empty address is no picture.
class IMediaAssets : public QObject, public IAssets
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_MEDIA_ICONS(OZO_ICON_PROPERTY, OZO_ICON_PROPERTY)

public:
    OZO_ICON_SET(OZO_MEDIA_ICONS)

protected:
    explicit IMediaAssets(IconTable icons, QObject *parent = nullptr) : QObject(parent), m_icons(std::move(icons)) {}

private:
    IconTable m_icons;
};
