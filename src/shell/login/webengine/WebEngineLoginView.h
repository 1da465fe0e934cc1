#pragma once

#include "shell/login/ILoginWebView.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

class QQmlEngine;

/// The login pop-up's web view on Qt WebEngine: a modal pop-up of 400 by 800 centred over the
/// stage, with a close control above the page. Each completed load reports whether it succeeded,
/// the page's address, its title and the text of its launch line (element "launch"), read in a
/// script world of its own so the page's scripts cannot stand in for them. Disposed with the object.
class WebEngineLoginView : public ILoginWebView
{
public:
    static inline const QString POPUP_URL = QStringLiteral("qrc:/qt/qml/Ozo/LoginView/LoginWebPopup.qml");

    /// stage: the item the pop-up opens over (the window's content item).
    WebEngineLoginView(QQmlEngine *engine, QQuickItem *stage);
    ~WebEngineLoginView() override;

    void load(const QUrl &location, LoadHandler onLoad) override;
    void setCloseHandler(CloseHandler onClose) override;

    /// The pop-up, while it could be made.
    QObject *popup() const { return m_popup; }
    /// Installs a factory of these views on the window's content item.
    static void installFactory(QQmlEngine *engine, QQuickItem *stage);

private:
    QPointer<QQmlEngine> m_engine;
    QPointer<QQuickItem> m_stage;
    QPointer<QObject> m_popup;
    LoadHandler m_onLoad;
    CloseHandler m_onClose;
    /// Cleared when this object goes, so a call queued before does nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
