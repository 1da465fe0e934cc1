#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <memory>

class QPainter;
class QQuickItem;
class WhiteboardModel;
class WhiteboardPageModel;
class WhiteboardShape;

/// The gesture engine of a drawing panel: it follows the current whiteboard tab and its current
/// page, keeps that page's object open, turns pointer gestures into shapes and hands every
/// finished shape and every erase to the page's command. Pointer input arrives through the
/// pointer methods, from the panel's overlay or from a test.
class DrawingEnabler : public QObject
{
    Q_OBJECT
public:
    explicit DrawingEnabler(QObject *parent = nullptr);
    ~DrawingEnabler() override;

    WhiteboardModel *whiteboardModel() const { return m_whiteboard; }
    WhiteboardPageModel *model() const { return m_page; }
    std::shared_ptr<WhiteboardShape> currentShape() const { return m_current; }
    bool drawing() const { return bool(m_current); }

    /// Paints every shape of the page in slot order onto a cleared surface of the given size.
    void drawShapes(QPainter &painter) const;

    void pointerDown(const QPointF &p);
    void pointerMove(const QPointF &p);
    void pointerUp(const QPointF &p);
    /// The pointer left the overlay: the shape is finished where it left.
    void pointerOut(const QPointF &p) { pointerUp(p); }
    /// The eraser's click: the nearest box around p (edges and a tolerance included) is erased.
    void click(const QPointF &p);

    /// The page's shape to erase at p, or none.
    std::shared_ptr<WhiteboardShape> shapeToErase(const QPointF &p) const;
    /// Repaints counted since the engine was made; the phone throttle is visible in it.
    int repaintCount() const { return m_repaints; }

    /// Follows the current tab again, as at a "panel_changed".
    void tabChanged();

Q_SIGNALS:
    /// The panel should paint again.
    void invalidated();
    /// The engine moved to another page.
    void pageSwitched();
    /// The engine changed a shape of its page in a slot; before is where it painted until now.
    void shapeUpdated(int slot, const QRectF &before);
    /// The whiteboard whose tool the panel follows changed.
    void whiteboardChanged(WhiteboardModel *whiteboard);

private:
    void pageChanged();
    void shapesChanged();
    void finish(const std::shared_ptr<WhiteboardShape> &shape);
    void send(const std::shared_ptr<WhiteboardShape> &shape);
    void extend(WhiteboardShape *shape, const QPointF &p);
    void repaint(bool force);
    bool permitted() const;

    QPointer<WhiteboardModel> m_whiteboard;
    QPointer<WhiteboardPageModel> m_page;
    int m_tabListener = 0;
    int m_pageListener = 0;
    std::shared_ptr<WhiteboardShape> m_current;
    qint64 m_timeLastUpdate = 0;
    int m_repaints = 0;
};
