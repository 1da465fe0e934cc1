#pragma once

#include "presenter/pointer/assets/IPointerAssets.h"

/// The pointer's picture, built into the presenter's QML module.
class PointerMobileAssets : public IPointerAssets
{
    Q_OBJECT

public:
    using IPointerAssets::IPointerAssets;

    QUrl POINTER_ICON() const override
    {
        return QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Presenter/pointer/assets/icons/pointer.svg"));
    }
};
