#pragma once

#include "shell/login/webengine/LoginWebBridge.h"
#include "support/LocalClassServer.h"
#include "support/ShellQmlFixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

/// Reaching into the login pop-up that a WebEngine login view opened over a window.
namespace LoginViewFixture {

/// The open pop-up below the window, or none.
inline QObject *popup(QQuickWindow *window)
{
    for (QObject *o : window->contentItem()->findChildren<QObject *>())
        if (o->objectName() == QLatin1String("loginPopup") && o->property("visible").toBool())
            return o;
    return nullptr;
}

inline QQuickItem *webView(QQuickWindow *window)
{
    QObject *p = popup(window);
    auto *content = p ? qvariant_cast<QQuickItem *>(p->property("contentItem")) : nullptr;
    return findItem(content, QStringLiteral("loginWebView"));
}

inline LoginWebBridge *bridge(QQuickWindow *window)
{
    QObject *p = popup(window);
    return p ? qvariant_cast<LoginWebBridge *>(p->property("bridge")) : nullptr;
}

inline bool runScript(QQuickItem *web, const QString &script)
{
    return web && QMetaObject::invokeMethod(web, "runJavaScript", Q_ARG(QString, script));
}

/// Fills the server's login form in the web view and sends it.
inline bool logIn(QQuickItem *web, const QString &username)
{
    return runScript(web, QStringLiteral("document.getElementById('username').value = '%1';"
                                         "document.getElementById('password').value = '%2';"
                                         "document.forms[0].submit();")
                              .arg(username, LocalClassServer::kDemoPassword));
}

} // namespace LoginViewFixture
