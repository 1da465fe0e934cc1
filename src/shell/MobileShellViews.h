#pragma once

#include <QPointer>
#include <QVariantList>

#include <memory>

class MobileAssetsFactory;
class QQmlEngine;
class QQuickWindow;
class QmlViewFactory;
class ShellViews;

/// What the mobile edition installs so that the lower layers can show the class in its window:
/// the view factory on its engine, the shell's root views, bars and layouts, the phone icon sets
/// (unless a factory is installed already) and the running-session list over the window. All of
/// it is removed again when this goes, and the session's root view is taken out of the window.
class MobileShellViews
{
public:
    static inline const QString SESSIONS_WINDOW_URL =
        QStringLiteral("qrc:/qt/qml/Ozo/Shell/view/MobileInProgressSessionsWindow.qml");

    MobileShellViews(QQmlEngine *engine, QQuickWindow *window);
    ~MobileShellViews();
    MobileShellViews(const MobileShellViews &) = delete;
    MobileShellViews &operator=(const MobileShellViews &) = delete;

private:
    void showRunningSessions(const QVariantList &rows);

    QPointer<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    std::unique_ptr<MobileAssetsFactory> m_assetsFactory;
    std::unique_ptr<QmlViewFactory> m_viewFactory;
    std::unique_ptr<ShellViews> m_shellViews;
};
