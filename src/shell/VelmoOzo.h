#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

#include "live/connection/model/ConnectionModel.h"

class FrontController;
class MobileAssetsFactory;
class QQmlEngine;
class QQuickWindow;
class QmlViewFactory;
class ShellViews;

/// The main application of the web edition: the start-up status panel while the start-up chain
/// runs ("preloader"), then the class session's root view in the current layout ("main"). It
/// creates the front controllers and the registry of named HTTP services once, and installs
/// what the lower layers need of the shell: the views, the view factory, the icon sets and the
/// running-session list.
class VelmoOzo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the application is made at start")
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(ConnectionModel *connectionModel READ connectionModel NOTIFY connectionModelChanged)
    Q_PROPERTY(QQuickItem *mainPanel READ mainPanel CONSTANT)
    /// The window takes a phone's size when the runtime is a phone's.
    Q_PROPERTY(bool phoneSized READ phoneSized CONSTANT)
    Q_PROPERTY(bool rightToLeft READ rightToLeft CONSTANT)

public:
    static inline const QString PRELOADER = QStringLiteral("preloader");
    static inline const QString MAIN = QStringLiteral("main");
    /// The configuration document, next to the address the web edition was loaded from.
    static inline const QString CONFIGURATION_FILE = QStringLiteral("assets/server.xml");
    static inline const QString WINDOW_URL = QStringLiteral("qrc:/qt/qml/Ozo/Shell/view/VelmoOzoWindow.qml");

    /// The launch parameters must be set on the session-wide model before. baseUrl is the
    /// address the web edition was loaded from.
    VelmoOzo(QQmlEngine *engine, const QUrl &baseUrl, QObject *parent = nullptr);
    ~VelmoOzo() override;

    /// Makes the application's window in the state "preloader"; its status panel creates the
    /// connection model and with it the session-wide model. None when the window cannot be made.
    QQuickWindow *createWindow();
    /// The application's view is complete: takes the connection model and follows it, then
    /// fetches the configuration, which starts the chain.
    void applicationComplete();
    /// Takes the connection model: "connected" enters "main", "disconnected" returns to "preloader".
    void watchConnection();
    /// Raises the configuration fetch with the document next to the base address.
    void requestConfiguration();
    QUrl configurationUrl() const;

    QString currentState() const { return m_currentState; }
    ConnectionModel *connectionModel() const { return m_connectionModel; }
    QQuickItem *mainPanel() const;
    QQuickWindow *window() const;
    bool phoneSized() const;
    bool rightToLeft() const;

    /// Shows the running-session list over the application (the phone's when mobile).
    void showRunningSessions(const QVariantList &rows, bool mobile);

Q_SIGNALS:
    void currentStateChanged();
    void connectionModelChanged();

private:
    /// The start-up hooks this edition installs, all before the status panel exists, and their
    /// removal; the glossary lists every hook of the program and what installs it.
    void installHooks();
    void removeHooks();
    void setCurrentState(const QString &state);

    QQmlEngine *m_engine;
    QUrl m_baseUrl;
    QString m_currentState = PRELOADER;
    QPointer<ConnectionModel> m_connectionModel;
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_mainPanel;
    std::vector<std::unique_ptr<FrontController>> m_controllers;
    std::unique_ptr<MobileAssetsFactory> m_assetsFactory;
    std::unique_ptr<QmlViewFactory> m_viewFactory;
    std::unique_ptr<ShellViews> m_shellViews;
};
