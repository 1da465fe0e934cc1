#pragma once

#include "core/assets/IconTable.h"

#include <QObject>
#include <QUrl>
#include <utility>

// The playback icon set's keys, read by OZO_ICON_SET.
#define OZO_PLAYBACK_ICONS(icon, own) icon(PLAY_ICON) icon(PAUSE_ICON)

/// The playback bar's pictures: play and pause.
class IPlaybackAssets : public QObject
{
    Q_OBJECT
    OZO_PLAYBACK_ICONS(OZO_ICON_PROPERTY, OZO_ICON_PROPERTY)

public:
    OZO_ICON_SET(OZO_PLAYBACK_ICONS)

protected:
    explicit IPlaybackAssets(IconTable icons, QObject *parent = nullptr) : QObject(parent), m_icons(std::move(icons)) {}

private:
    IconTable m_icons;
};
