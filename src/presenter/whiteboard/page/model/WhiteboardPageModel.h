#pragma once

#include "presenter/whiteboard/page/model/WhiteboardPage.h"

#include <QHash>
#include <QPointer>
#include <QRectF>
#include <memory>
#include <vector>

class QQuickItem;
class WhiteboardPageEventLoader;
class WhiteboardPageSharedPropertyManager;
class WhiteboardShape;

/// One page of a whiteboard tab: its shapes by slot (holes allowed), the editors that show its
/// text boxes, and its own shared object with one key per shape.
///
/// Two hosts may pick one slot before either hears of the other. The page keeps the shapes this
/// participant drew until the server echoes them; a report of another shape into such a slot
/// means our write will replace it on the server, so the page writes the other shape back and
/// sends its own again at the next free slot: nothing drawn is lost.
class WhiteboardPageModel : public WhiteboardPage
{
    Q_OBJECT
    Q_PROPERTY(int shapesLength READ shapesLength NOTIFY shapesChanged)

public:
    static inline const QString NAME = QStringLiteral("whiteboard_page");
    using ShapeList = std::vector<std::shared_ptr<WhiteboardShape>>;

    WhiteboardPageModel(WhiteboardModel *tab, int index);
    ~WhiteboardPageModel() override;

    /// The shape list itself: a drawing engine appends the shape it draws to it.
    ShapeList &shapes() { return m_shapes; }
    const ShapeList &shapes() const { return m_shapes; }
    int shapesLength() const { return int(m_shapes.size()); }
    /// The highest slot that ever held a reported shape, -1 for none.
    int highestIndexSeen() const { return m_highestSeen; }
    /// The slot a shape finished now takes: past the list and past every slot ever reported.
    int nextFreeIndex() const;

    /// Stores a reported shape at its index, replacing what was there, and raises "shaped_changed".
    void registerShape(std::shared_ptr<WhiteboardShape> shape);
    /// An own shape that was sent and is not echoed yet; moved and re-sent when another takes its slot.
    void markSent(const std::shared_ptr<WhiteboardShape> &shape);
    /// The shape being drawn, which a report into its slot moves aside instead of dropping.
    void setDrawing(const std::shared_ptr<WhiteboardShape> &shape) { m_drawing = shape; }
    int pendingCount() const { return int(m_pending.size()); }

    /// Text-box editors by shape index.
    QHash<int, QPointer<QQuickItem>> &componentsMap() { return m_components; }

    WhiteboardModel *whiteboard() const;
    WhiteboardPageSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }

    /// Playback rewinds: no shapes, no editors, nothing raised.
    void reset() override;

Q_SIGNALS:
    void shapesChanged();
    /// A shape reached a slot; before is where the shape it replaced could paint (null for none).
    void shapeRegistered(int slot, const QRectF &before);
    /// The page was emptied by reset(); views draw it again.
    void cleared();

private:
    void place(int slot, std::shared_ptr<WhiteboardShape> shape);

    ShapeList m_shapes;
    int m_highestSeen = -1;
    QHash<int, std::shared_ptr<WhiteboardShape>> m_pending;
    std::weak_ptr<WhiteboardShape> m_drawing;
    QHash<int, QPointer<QQuickItem>> m_components;
    std::unique_ptr<WhiteboardPageEventLoader> m_loader;
    std::unique_ptr<WhiteboardPageSharedPropertyManager> m_writer;
};
