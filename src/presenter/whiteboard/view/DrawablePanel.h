#pragma once

#include "presenter/whiteboard/view/PageRenderer.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

class DrawingEnabler;
class WhiteboardModel;

/// The surface of the current whiteboard page, in the page's unzoomed units: it paints the page's
/// shapes with QPainter and, while its listening overlay is on, turns the pointer over it into
/// gestures of its engine. The overlay is on outside playback for every tool but the select tool,
/// following the tool of the whiteboard that is current now.
class DrawablePanel : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool listening READ listening NOTIFY listeningChanged)
    Q_PROPERTY(int shapeCount READ shapeCount NOTIFY repainted)

public:
    explicit DrawablePanel(QQuickItem *parent = nullptr);
    ~DrawablePanel() override;

    void paint(QPainter *painter) override;
    /// Paints the page into an image the way the panel does (for tests and benchmarks).
    void render(QImage &image);
    const PageRenderer &renderer() const { return m_renderer; }

    bool listening() const { return m_listening; }
    void enableListener();
    void disableListener();

    WhiteboardModel *whiteboardModel() const { return m_whiteboard; }
    /// Moves the listening to "tool_changed" to another whiteboard; none stops listening and
    /// keeps the old value.
    void setWhiteboardModel(WhiteboardModel *whiteboard);
    DrawingEnabler *enabler() const { return m_enabler.get(); }
    int shapeCount() const;
    Q_INVOKABLE void repaint() { update(); }

Q_SIGNALS:
    void listeningChanged();
    void repainted();

protected:
    void componentComplete() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;

private:
    void toolChanged();
    QPointF unzoomed(const QPointF &p) const;

    void followPage();
    void shapeAt(int slot, const QRectF &before);

    std::unique_ptr<DrawingEnabler> m_enabler;
    PageRenderer m_renderer;
    QPointer<QObject> m_followedPage;
    QPointer<WhiteboardModel> m_whiteboard;
    bool m_listening = false;
    bool m_pressed = false;
};
