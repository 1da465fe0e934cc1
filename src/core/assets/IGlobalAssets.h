#pragma once

#include "core/assets/IAssets.h"
#include "core/assets/IconTable.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <utility>

// The global icon set's keys, read by OZO_ICON_SET.
// clang-format off
#define OZO_GLOBAL_ICONS(icon, own)                                                                                    \
    icon(OK_ICON) icon(CANCEL_ICON) icon(UPLOAD_ICON) icon(FINISH_CLASS_ICON) icon(LOBBY_ICON) icon(PRESENTATION_ICON) \
        icon(DESKSHARE_ICON)
// clang-format on

/// The session-wide icon set, offered by the global model as mAssets.
class IGlobalAssets : public QObject, public IAssets
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_GLOBAL_ICONS(OZO_ICON_PROPERTY, OZO_ICON_PROPERTY)

public:
    OZO_ICON_SET(OZO_GLOBAL_ICONS)

protected:
    explicit IGlobalAssets(IconTable icons, QObject *parent = nullptr) : QObject(parent), m_icons(std::move(icons)) {}

private:
    IconTable m_icons;
};
