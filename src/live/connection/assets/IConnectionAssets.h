#pragma once

#include "core/assets/IAssets.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/// The connection area's icons: a start-up step under way, done or failed, waiting, and the
/// connection itself.
class IConnectionAssets : public QObject, public IAssets
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QUrl DOING_ICON READ DOING_ICON CONSTANT)
    Q_PROPERTY(QUrl DONE_ICON READ DONE_ICON CONSTANT)
    Q_PROPERTY(QUrl FAIL_ICON READ FAIL_ICON CONSTANT)
    Q_PROPERTY(QUrl WAIT_ICON READ WAIT_ICON CONSTANT)
    Q_PROPERTY(QUrl CONNECTION_ICON READ CONNECTION_ICON CONSTANT)

public:
    virtual QUrl DOING_ICON() const = 0;
    virtual QUrl DONE_ICON() const = 0;
    virtual QUrl FAIL_ICON() const = 0;
    virtual QUrl WAIT_ICON() const = 0;
    virtual QUrl CONNECTION_ICON() const = 0;

protected:
    explicit IConnectionAssets(QObject *parent = nullptr) : QObject(parent) {}
};
