#pragma once

#include "presenter/pointer/assets/IPointerAssets.h"

/// The pointer's picture, built into the presenter's QML module.
class PointerMobileAssets : public IPointerAssets
{
    Q_OBJECT

public:
    explicit PointerMobileAssets(QObject *parent = nullptr);
};
