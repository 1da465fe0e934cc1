#pragma once

#include "live/connection/assets/IConnectionAssets.h"

/// The phone's connection icons, pictures of the live library's QML module; the set that the
/// phone icon factory hands out as connectionAssets.
class ConnectionMobileAssets : public IConnectionAssets
{
    Q_OBJECT

public:
    explicit ConnectionMobileAssets(QObject *parent = nullptr);
    /// Installs the maker of this set in the phone icon factory; before the first factory is made.
    static void install();
};
