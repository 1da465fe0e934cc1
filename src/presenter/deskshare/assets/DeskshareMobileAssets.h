#pragma once

#include "presenter/deskshare/assets/IDeskshareAssets.h"

/// The desk share's pictures, built into the presenter's QML module.
class DeskshareMobileAssets : public IDeskshareAssets
{
    Q_OBJECT

public:
    explicit DeskshareMobileAssets(QObject *parent = nullptr);
};
