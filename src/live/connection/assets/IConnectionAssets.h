#pragma once

#include "core/assets/IAssets.h"
#include "core/assets/IconTable.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <utility>

// The connection icon set's keys, read by OZO_ICON_SET.
// clang-format off
#define OZO_CONNECTION_ICONS(icon, own)                                                                                \
    icon(DOING_ICON) icon(DONE_ICON) icon(FAIL_ICON) icon(WAIT_ICON) icon(CONNECTION_ICON)
// clang-format on

/// The connection area's icons: a start-up step under way, done or failed, waiting, and the
/// connection itself.
class IConnectionAssets : public QObject, public IAssets
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_CONNECTION_ICONS(OZO_ICON_PROPERTY, OZO_ICON_PROPERTY)

public:
    OZO_ICON_SET(OZO_CONNECTION_ICONS)

protected:
    explicit IConnectionAssets(IconTable icons, QObject *parent = nullptr) : QObject(parent), m_icons(std::move(icons))
    {
    }

private:
    IconTable m_icons;
};
