#pragma once

#include "core/assets/IAssets.h"
#include "core/assets/IconTable.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <utility>

// The pointer icon set's keys, read by OZO_ICON_SET.
#define OZO_POINTER_ICONS(icon, own) icon(POINTER_ICON)

/// The pointer's one picture: the presenter's cursor and the shown pointer.
class IPointerAssets : public QObject, public IAssets
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_POINTER_ICONS(OZO_ICON_PROPERTY, OZO_ICON_PROPERTY)

public:
    OZO_ICON_SET(OZO_POINTER_ICONS)

protected:
    explicit IPointerAssets(IconTable icons, QObject *parent = nullptr) : QObject(parent), m_icons(std::move(icons)) {}

private:
    IconTable m_icons;
};
