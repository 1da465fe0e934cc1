#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QQuickWindow>

/// The key listeners a phone dialog puts on its window while it is up: they run before every item
/// of the window, cancel the default action of every key press (so Back does not leave the
/// application), and report the release of Back (Escape on a desktop keyboard). They go when the
/// guard is switched off or destroyed.
class StageKeyGuard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit StageKeyGuard(QObject *parent = nullptr);
    ~StageKeyGuard() override;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    bool active() const { return m_active; }
    void setActive(bool active);
    /// Whether the guard's listeners stand on a window now.
    bool installed() const { return m_installed; }

Q_SIGNALS:
    void windowChanged();
    void activeChanged();
    void backReleased();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    QPointer<QQuickWindow> m_window;
    QPointer<QQuickWindow> m_installedOn;
    bool m_active = false;
    bool m_installed = false;
};
