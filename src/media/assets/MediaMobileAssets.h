#pragma once

#include "media/assets/IMediaAssets.h"

/// The phone's media icons, pictures of the media library's QML module; no picture for the
/// teacher's tribune.
class MediaMobileAssets : public IMediaAssets
{
    Q_OBJECT

public:
    explicit MediaMobileAssets(QObject *parent = nullptr);
    /// Installs this set's maker in the phone icon factory; called once at start-up.
    static void install();

    QUrl TERIBUN_ICON() const override { return {}; }
    QUrl STOP_ICON() const override { return icon("stop.svg"); }
    QUrl MIC_ICON() const override { return icon("mic.svg"); }
    QUrl CAM_ICON() const override { return icon("cam.svg"); }
    QUrl PUBLISH_ICON() const override { return icon("publish.svg"); }
    QUrl HINT_ARROW_ICON() const override { return icon("hint_arrow.svg"); }
    QUrl NO_PUBLISHER_ICON() const override { return icon("no_publisher.svg"); }
    QUrl SETTING_ICON() const override { return icon("setting.svg"); }
    QUrl REFRESH_ICON() const override { return icon("refresh.svg"); }

private:
    static QUrl icon(const char *file);
};
