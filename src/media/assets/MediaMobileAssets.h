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
};
