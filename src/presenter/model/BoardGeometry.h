#pragma once

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

/// The whiteboard box's fitting: the 800 by 600 board, as large as it fits, centred.
class BoardGeometry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static QRectF fitBoard(qreal width, qreal height);
    Q_INVOKABLE QRectF fit(qreal width, qreal height) const { return fitBoard(width, height); }
};
