#pragma once

#include "core/assets/IAssets.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/// The presenter area's icons.
class IPresenterAssets : public QObject, public IAssets
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QUrl DESKSHARE_ICON READ DESKSHARE_ICON CONSTANT)
    Q_PROPERTY(QUrl PRESENTER_ICON READ PRESENTER_ICON CONSTANT)
    Q_PROPERTY(QUrl PDF_ICON READ PDF_ICON CONSTANT)
    Q_PROPERTY(QUrl PPT_ICON READ PPT_ICON CONSTANT)
    Q_PROPERTY(QUrl WHITEBOARD_ICON READ WHITEBOARD_ICON CONSTANT)
    Q_PROPERTY(QUrl ADD_ICON READ ADD_ICON CONSTANT)
    Q_PROPERTY(QUrl BIG_ARROW READ BIG_ARROW CONSTANT)
    Q_PROPERTY(QUrl CLOSE_ICON READ CLOSE_ICON CONSTANT)
    Q_PROPERTY(QUrl FULL_SCREEN READ FULL_SCREEN CONSTANT)

public:
    virtual QUrl DESKSHARE_ICON() const = 0;
    virtual QUrl PRESENTER_ICON() const = 0;
    virtual QUrl PDF_ICON() const = 0;
    virtual QUrl PPT_ICON() const = 0;
    virtual QUrl WHITEBOARD_ICON() const = 0;
    virtual QUrl ADD_ICON() const = 0;
    virtual QUrl BIG_ARROW() const = 0;
    virtual QUrl CLOSE_ICON() const = 0;
    virtual QUrl FULL_SCREEN() const = 0;

protected:
    explicit IPresenterAssets(QObject *parent = nullptr) : QObject(parent) {}
};
