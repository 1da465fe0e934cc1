#pragma once

#include "core/assets/IAssets.h"
#include "core/assets/IconTable.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <utility>

// The deskshare icon set's keys, read by OZO_ICON_SET.
#define OZO_DESKSHARE_ICONS(icon, own) icon(DESKSHARE_CURSOR) icon(DESKSHARE_ICON)

/// The desk share's pictures: the shared cursor and the desk-share icon.
class IDeskshareAssets : public QObject, public IAssets
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_DESKSHARE_ICONS(OZO_ICON_PROPERTY, OZO_ICON_PROPERTY)

public:
    OZO_ICON_SET(OZO_DESKSHARE_ICONS)

protected:
    explicit IDeskshareAssets(IconTable icons, QObject *parent = nullptr) : QObject(parent), m_icons(std::move(icons))
    {
    }

private:
    IconTable m_icons;
};
