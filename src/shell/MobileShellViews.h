#pragma once

#include <QPointer>

#include <memory>

class QQmlEngine;
class QQuickWindow;
class QmlViewFactory;
class ShellViews;

/// What the mobile edition installs so that the lower layers can show the class in its window:
/// the view factory on its engine and the shell's root views, bars and layouts. Both are removed
/// again when this goes, and the session's root view is taken out of the window.
class MobileShellViews
{
public:
    MobileShellViews(QQmlEngine *engine, QQuickWindow *window);
    ~MobileShellViews();
    MobileShellViews(const MobileShellViews &) = delete;
    MobileShellViews &operator=(const MobileShellViews &) = delete;

private:
    QPointer<QQuickWindow> m_window;
    std::unique_ptr<QmlViewFactory> m_viewFactory;
    std::unique_ptr<ShellViews> m_shellViews;
};
