#pragma once

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <QtWebEngineCore/QWebEngineCertificateError>

/// What the login pop-up's QML hands back to its C++ view: each completed page load and the
/// press of its close control. It also decides the web view's certificate errors: a page is
/// accepted only when its chain verifies, for its host, against the CAs the program trusts (the
/// system's and the configured extra CA file); everything else is refused.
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
    /// Accepts or refuses a certificate error of the web view, there and then.
    Q_INVOKABLE void checkCertificate(const QWebEngineCertificateError &error);

    /// True when chain verifies for host against the program's trusted CAs.
    static bool trusted(const QList<QSslCertificate> &chain, const QString &host);

Q_SIGNALS:
    void pageLoaded(bool ok, const QUrl &url, const QString &title, const QString &launchText);
    void closeRequested();
};
