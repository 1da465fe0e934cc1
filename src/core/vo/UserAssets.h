#pragma once

#include "core/util/AreaSingleton.h"

#include <QObject>
#include <QUrl>

/// The two user pictures every User carries, one instance for the run.
class UserAssets : public QObject, public AreaSingleton<UserAssets>
{
    Q_OBJECT
    Q_PROPERTY(QUrl USER24 READ user24 CONSTANT)
    Q_PROPERTY(QUrl USER128 READ user128 CONSTANT)

public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    QUrl user24() const { return USER24; }
    QUrl user128() const { return USER128; }

    const QUrl USER24{QStringLiteral("qrc:/qt/qml/Ozo/Core/assets/user24.png")};
    const QUrl USER128{QStringLiteral("qrc:/qt/qml/Ozo/Core/assets/user128.png")};

private:
    friend class AreaSingleton<UserAssets>;
    UserAssets() = default;
};
