/*
 * Installs the view factory and shell views as the current ones for as long as this object lives,
 * and undoes that on destruction.
 */
#include "shell/MobileShellViews.h"

#include "core/view/QmlViewFactory.h"
#include "core/view/ViewFactory.h"
#include "shell/ShellViews.h"

#include <QQuickItem>
#include <QQuickWindow>

MobileShellViews::MobileShellViews(QQmlEngine *engine, QQuickWindow *window) : m_window(window)
{
    m_viewFactory = std::make_unique<QmlViewFactory>(engine);
    ViewFactory::install(m_viewFactory.get());
    m_shellViews = std::make_unique<ShellViews>();
    IShellViews::install(m_shellViews.get());
}

MobileShellViews::~MobileShellViews()
{
    // The root view belongs to the session-wide model: take it out before the window goes.
    if (QQuickItem *group = m_window ? m_window->findChild<QQuickItem *>(QStringLiteral("mainView")) : nullptr) {
        // A copy of the list, since unparenting a child changes the group's own.
        const QList<QQuickItem *> children = group->childItems();
        for (QQuickItem *child : children)
            child->setParentItem(nullptr);
    }
    // Withdrawn only if still current, so a replacement installed meanwhile stays.
    if (IShellViews::current() == m_shellViews.get())
        IShellViews::install(nullptr);
    if (ViewFactory::current() == m_viewFactory.get())
        ViewFactory::install(nullptr);
}
