#include "shell/login/webengine/WebEngineLoginView.h"

#include "core/view/QuickWindows.h"
#include "shell/login/webengine/LoginWebBridge.h"

#include <QLoggingCategory>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcLoginView, "ozo.shell.loginview")

WebEngineLoginView::WebEngineLoginView(QQmlEngine *engine, QQuickItem *stage) : m_engine(engine), m_stage(stage)
{
    if (!m_engine || !m_stage) {
        qCWarning(lcLoginView) << "no stage for the login page";
        return;
    }
    auto *bridge = new LoginWebBridge;
    // Goes with the stage at the latest, and is found below it.
    QObject *popup = QuickWindows::open(m_engine, QUrl(POPUP_URL),
                                        {{QStringLiteral("parent"), QVariant::fromValue(m_stage.data())},
                                         {QStringLiteral("bridge"), QVariant::fromValue(bridge)}},
                                        nullptr, m_stage);
    if (!popup) {
        qCWarning(lcLoginView) << "the login page could not be made";
        delete bridge;
        return;
    }
    bridge->setParent(popup);
    m_popup = popup;

    // Queued: a handler may dispose of this view, which must not happen inside the page's own
    // signal; a call queued before the view went finds it gone and does nothing.
    std::weak_ptr<bool> alive = m_alive;
    QObject::connect(
        bridge, &LoginWebBridge::pageLoaded, bridge,
        [this, alive](bool ok, const QUrl &url, const QString &title, const QString &launchText) {
            if (alive.expired() || !m_onLoad)
                return;
            const LoadHandler handler = m_onLoad; // the handler may dispose of this view
            handler(PageLoad{ok, url, title, launchText});
        },
        Qt::QueuedConnection);
    QObject::connect(
        bridge, &LoginWebBridge::closeRequested, bridge,
        [this, alive] {
            if (alive.expired() || !m_onClose)
                return;
            const CloseHandler handler = m_onClose;
            handler();
        },
        Qt::QueuedConnection);
}

WebEngineLoginView::~WebEngineLoginView()
{
    m_alive.reset();
    // The web view goes with its pop-up; later, as this may run from a handler of the page.
    if (m_popup) {
        m_popup->setProperty("visible", false);
        m_popup->deleteLater();
    }
}

void WebEngineLoginView::load(const QUrl &location, LoadHandler onLoad)
{
    m_onLoad = std::move(onLoad);
    if (!m_popup)
        return;
    m_popup->setProperty("location", location);
    QMetaObject::invokeMethod(m_popup, "open");
}

void WebEngineLoginView::setCloseHandler(CloseHandler onClose)
{
    m_onClose = std::move(onClose);
}

void WebEngineLoginView::installFactory(QQmlEngine *engine, QQuickItem *stage)
{
    QPointer<QQmlEngine> e(engine);
    QPointer<QQuickItem> s(stage);
    LoginWebViewFactory::install([e, s]() -> ILoginWebView * { return new WebEngineLoginView(e, s); });
}
