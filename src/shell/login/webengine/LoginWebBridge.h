#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/// What the login pop-up's QML hands back to its C++ view: each completed page load and the
/// press of its close control.
class LoginWebBridge : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the login view")

public:
    using QObject::QObject;

    Q_INVOKABLE void reportLoad(bool ok, const QUrl &url, const QString &title, const QString &launchText)
    {
        Q_EMIT pageLoaded(ok, url, title, launchText);
    }
    Q_INVOKABLE void reportClose() { Q_EMIT closeRequested(); }

Q_SIGNALS:
    void pageLoaded(bool ok, const QUrl &url, const QString &title, const QString &launchText);
    void closeRequested();
};
