#pragma once

#include "core/assets/IAssets.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/// The desk share's pictures: the shared cursor and the desk-share icon.
class IDeskshareAssets : public QObject, public IAssets
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QUrl DESKSHARE_CURSOR READ DESKSHARE_CURSOR CONSTANT)
    Q_PROPERTY(QUrl DESKSHARE_ICON READ DESKSHARE_ICON CONSTANT)

public:
    virtual QUrl DESKSHARE_CURSOR() const = 0;
    virtual QUrl DESKSHARE_ICON() const = 0;

protected:
    explicit IDeskshareAssets(QObject *parent = nullptr) : QObject(parent) {}
};
