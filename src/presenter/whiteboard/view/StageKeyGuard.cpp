/*
 * Puts an event filter on a window while the guard is active and swallows the key events that
 * reach it. Changes of window or activity go through update, which moves the filter so that it
 * stands on one window at most.
 */
#include "presenter/whiteboard/view/StageKeyGuard.h"

#include <QKeyEvent>
#include <QQuickWindow>

StageKeyGuard::StageKeyGuard(QObject *parent) : QObject(parent) {}

StageKeyGuard::~StageKeyGuard()
{
    // With the guard inactive, update finds no target and takes the filter off.
    m_active = false;
    update();
}

void StageKeyGuard::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    update();
    Q_EMIT windowChanged();
}

void StageKeyGuard::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    update();
    Q_EMIT activeChanged();
}

void StageKeyGuard::update()
{
    QQuickWindow *target = m_active ? m_window.data() : nullptr;
    // m_installedOn turns null by itself when its window is destroyed, while m_installed stays
    // true; checking both lets update correct the flag then.
    if (m_installedOn == target && m_installed == (target != nullptr))
        return;
    if (m_installedOn)
        m_installedOn->removeEventFilter(this);
    m_installedOn = target;
    m_installed = target != nullptr;
    // A window's filters run before it delivers the key to any item.
    if (target)
        target->installEventFilter(this);
}

bool StageKeyGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_installedOn || !m_active)
        return QObject::eventFilter(watched, event);
    // Qt sends ShortcutOverride ahead of a key press to ask whether the key is wanted; accepting
    // it keeps shortcuts from firing.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        event->accept();
        if (key == Qt::Key_Back || key == Qt::Key_Escape)
            Q_EMIT backReleased();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
