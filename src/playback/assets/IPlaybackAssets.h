#pragma once

#include <QObject>
#include <QUrl>

/// The playback bar's pictures: play and pause.
class IPlaybackAssets : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl PLAY_ICON READ PLAY_ICON CONSTANT)
    Q_PROPERTY(QUrl PAUSE_ICON READ PAUSE_ICON CONSTANT)

public:
    virtual QUrl PLAY_ICON() const = 0;
    virtual QUrl PAUSE_ICON() const = 0;

protected:
    explicit IPlaybackAssets(QObject *parent = nullptr) : QObject(parent) {}
};
