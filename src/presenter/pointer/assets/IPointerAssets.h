#pragma once

#include "core/assets/IAssets.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/// The pointer's one picture: the presenter's cursor and the shown pointer.
class IPointerAssets : public QObject, public IAssets
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QUrl POINTER_ICON READ POINTER_ICON CONSTANT)

public:
    virtual QUrl POINTER_ICON() const = 0;

protected:
    explicit IPointerAssets(QObject *parent = nullptr) : QObject(parent) {}
};
