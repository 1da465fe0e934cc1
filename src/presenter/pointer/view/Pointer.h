#pragma once

#include "core/eventmanager/BaseModuleViewer.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

/// The pointer's view: while sharing is on it follows the pointer over its container and raises
/// each move; it places itself at every reported position.
class Pointer : public BaseModuleViewer
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *container READ container WRITE setContainer NOTIFY containerChanged)

public:
    explicit Pointer(QQuickItem *parent = nullptr);
    ~Pointer() override;

    QQuickItem *container() const { return m_container; }
    void setContainer(QQuickItem *container);

Q_SIGNALS:
    void containerChanged();

protected:
    void showHandler() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enable();
    void disable();
    void place();
    void shareMove(const QPointF &local);
    void pointerOut();

    QPointer<QQuickItem> m_container;
    bool m_following = false;
    bool m_started = false;
};
