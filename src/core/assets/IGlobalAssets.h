#pragma once

#include "core/assets/IAssets.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/// The session-wide icon set, offered by the global model as mAssets.
class IGlobalAssets : public QObject, public IAssets
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QUrl OK_ICON READ OK_ICON CONSTANT)
    Q_PROPERTY(QUrl CANCEL_ICON READ CANCEL_ICON CONSTANT)
    Q_PROPERTY(QUrl UPLOAD_ICON READ UPLOAD_ICON CONSTANT)
    Q_PROPERTY(QUrl FINISH_CLASS_ICON READ FINISH_CLASS_ICON CONSTANT)
    Q_PROPERTY(QUrl LOBBY_ICON READ LOBBY_ICON CONSTANT)
    Q_PROPERTY(QUrl PRESENTATION_ICON READ PRESENTATION_ICON CONSTANT)
    Q_PROPERTY(QUrl DESKSHARE_ICON READ DESKSHARE_ICON CONSTANT)

public:
    virtual QUrl OK_ICON() const = 0;
    virtual QUrl CANCEL_ICON() const = 0;
    virtual QUrl UPLOAD_ICON() const = 0;
    virtual QUrl FINISH_CLASS_ICON() const = 0;
    virtual QUrl LOBBY_ICON() const = 0;
    virtual QUrl PRESENTATION_ICON() const = 0;
    virtual QUrl DESKSHARE_ICON() const = 0;

protected:
    explicit IGlobalAssets(QObject *parent = nullptr) : QObject(parent) {}
};
