#pragma once

#include "core/assets/IAssets.h"
#include "core/assets/IconTable.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <utility>

// The presenter icon set's keys, read by OZO_ICON_SET.
// clang-format off
#define OZO_PRESENTER_ICONS(icon, own)                                                                                 \
    icon(DESKSHARE_ICON) icon(PRESENTER_ICON) icon(PDF_ICON) icon(PPT_ICON) icon(WHITEBOARD_ICON) icon(ADD_ICON)       \
        icon(BIG_ARROW) icon(CLOSE_ICON) icon(FULL_SCREEN)
// clang-format on

/// The presenter area's icons.
class IPresenterAssets : public QObject, public IAssets
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_PRESENTER_ICONS(OZO_ICON_PROPERTY, OZO_ICON_PROPERTY)

public:
    OZO_ICON_SET(OZO_PRESENTER_ICONS)

protected:
    explicit IPresenterAssets(IconTable icons, QObject *parent = nullptr) : QObject(parent), m_icons(std::move(icons))
    {
    }

private:
    IconTable m_icons;
};
