#pragma once

#include "core/seams/PhonePopUps.h"

/// The areas' phone pop-ups as the shell makes them: an AreaPopUp (a mySkinablePopUp) in the
/// named skin, opened modal over the content's window and deleted once it has left the screen.
class ShellPhonePopUpLayer : public IPhonePopUpLayer
{
public:
    static inline const QString AREA_POP_UP_URL = QStringLiteral("qrc:/qt/qml/Ozo/Shell/mobile/AreaPopUp.qml");
    /// What a pop-up leaves free of a smaller window on each side together.
    static constexpr qreal WINDOW_MARGIN = 20;

    QQuickItem *open(QQuickItem *content, const QString &skin, const QSizeF &size) override;
    void close(QQuickItem *popUp) override;
    void remove(QQuickItem *popUp) override;
};
