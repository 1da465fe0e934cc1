#pragma once

#include "presenter/deskshare/assets/IDeskshareAssets.h"

/// The desk share's pictures, built into the presenter's QML module.
class DeskshareMobileAssets : public IDeskshareAssets
{
    Q_OBJECT

public:
    using IDeskshareAssets::IDeskshareAssets;

    /// The folder of the area's pictures, for the views' own images.
    static QUrl icon(const char *file)
    {
        return QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Presenter/deskshare/assets/icons/") + QLatin1String(file));
    }

    QUrl DESKSHARE_CURSOR() const override { return icon("cursor.svg"); }
    QUrl DESKSHARE_ICON() const override { return icon("deskshare.svg"); }
};
