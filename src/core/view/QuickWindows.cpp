#include "core/view/QuickWindows.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>

// The application's top-level window: the focused one, else the first visible one.
QQuickItem *QuickWindows::topLevelItem()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    if (auto *focused = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow()))
        return focused->contentItem();
    QQuickWindow *fallback = nullptr;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (!quick)
            continue;
        if (quick->isVisible())
            return quick->contentItem();
        if (!fallback)
            fallback = quick;
    }
    return fallback ? fallback->contentItem() : nullptr;
}

// The engine that made the parent or its window; a window's content item is made in C++, so its
// QML children are asked as well.
QQmlEngine *QuickWindows::engineFor(QQuickItem *item)
{
    for (QQuickItem *i = item; i; i = i->parentItem()) {
        if (QQmlEngine *engine = qmlEngine(i))
            return engine;
    }
    QQuickWindow *window = item->window();
    if (!window)
        return nullptr;
    if (auto *view = qobject_cast<QQuickView *>(window))
        return view->engine();
    if (QQmlEngine *engine = qmlEngine(window))
        return engine;
    for (QQuickItem *child : window->contentItem()->childItems()) {
        if (QQmlEngine *engine = qmlEngine(child))
            return engine;
    }
    return nullptr;
}
