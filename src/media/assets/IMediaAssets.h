#pragma once

#include "core/assets/IAssets.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/// The media area's icons; an empty address is no picture.
class IMediaAssets : public QObject, public IAssets
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QUrl TERIBUN_ICON READ TERIBUN_ICON CONSTANT)
    Q_PROPERTY(QUrl STOP_ICON READ STOP_ICON CONSTANT)
    Q_PROPERTY(QUrl MIC_ICON READ MIC_ICON CONSTANT)
    Q_PROPERTY(QUrl CAM_ICON READ CAM_ICON CONSTANT)
    Q_PROPERTY(QUrl PUBLISH_ICON READ PUBLISH_ICON CONSTANT)
    Q_PROPERTY(QUrl HINT_ARROW_ICON READ HINT_ARROW_ICON CONSTANT)
    Q_PROPERTY(QUrl NO_PUBLISHER_ICON READ NO_PUBLISHER_ICON CONSTANT)
    Q_PROPERTY(QUrl SETTING_ICON READ SETTING_ICON CONSTANT)
    Q_PROPERTY(QUrl REFRESH_ICON READ REFRESH_ICON CONSTANT)

public:
    virtual QUrl TERIBUN_ICON() const = 0;
    virtual QUrl STOP_ICON() const = 0;
    virtual QUrl MIC_ICON() const = 0;
    virtual QUrl CAM_ICON() const = 0;
    virtual QUrl PUBLISH_ICON() const = 0;
    virtual QUrl HINT_ARROW_ICON() const = 0;
    virtual QUrl NO_PUBLISHER_ICON() const = 0;
    virtual QUrl SETTING_ICON() const = 0;
    virtual QUrl REFRESH_ICON() const = 0;

protected:
    explicit IMediaAssets(QObject *parent = nullptr) : QObject(parent) {}
};
