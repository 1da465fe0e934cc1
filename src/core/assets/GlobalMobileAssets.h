#pragma once

#include "core/assets/IGlobalAssets.h"

/// The phone's session-wide icons, pictures of the core's QML module.
class GlobalMobileAssets : public IGlobalAssets
{
    Q_OBJECT

public:
    explicit GlobalMobileAssets(QObject *parent = nullptr);
};
