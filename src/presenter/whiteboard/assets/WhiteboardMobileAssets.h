#pragma once

#include "presenter/whiteboard/assets/IWhiteboardAssets.h"

/// The whiteboard's pictures, built into the whiteboard's QML module.
class WhiteboardMobileAssets : public IWhiteboardAssets
{
    Q_OBJECT

public:
    explicit WhiteboardMobileAssets(QObject *parent = nullptr);
    /// Installs this set's maker into the icon-set factory; called at start-up.
    static void install();
};
