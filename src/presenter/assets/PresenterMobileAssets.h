#pragma once

#include "presenter/assets/IPresenterAssets.h"

/// The presenter icons, pictures of the presenter's QML module; the set that the phone icon
/// factory hands out as presenterAssets.
class PresenterMobileAssets : public IPresenterAssets
{
    Q_OBJECT

public:
    explicit PresenterMobileAssets(QObject *parent = nullptr);
    /// Installs the makers of the presenter's, the pointer's and the desk share's icon sets into the icon factory;
    /// called at start-up, before the factory is made.
    static void install();
};
