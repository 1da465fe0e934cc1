#include "presenter/whiteboard/page/model/WhiteboardPageModel.h"

#include "presenter/whiteboard/WhiteboardLogging.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/page/event/ShapesChangedEvent.h"
#include "presenter/whiteboard/page/eventmanager/WhiteboardPageEventLoader.h"
#include "presenter/whiteboard/page/eventmanager/WhiteboardPageSharedPropertyManager.h"
#include "presenter/whiteboard/page/events/WhiteboardPageEvent.h"
#include "presenter/whiteboard/vo/WhiteboardShape.h"

WhiteboardPageModel::WhiteboardPageModel(WhiteboardModel *tab, int index) : WhiteboardPage(tab, index)
{
    setName(NAME);
    m_loader = std::make_unique<WhiteboardPageEventLoader>(this);
    m_writer = std::make_unique<WhiteboardPageSharedPropertyManager>(
        this, NAME + QLatin1Char('_') + QString::number(tab->index()) + QLatin1Char('_') + QString::number(index), true,
        m_loader.get());
    setSharedPropertyManager(m_writer.get());
}

WhiteboardPageModel::~WhiteboardPageModel()
{
    setSharedPropertyManager(nullptr);
    m_writer.reset();
}

WhiteboardModel *WhiteboardPageModel::whiteboard() const
{
    return static_cast<WhiteboardModel *>(parentModule());
}

int WhiteboardPageModel::nextFreeIndex() const
{
    return std::max(int(m_shapes.size()), m_highestSeen + 1);
}

void WhiteboardPageModel::place(int slot, std::shared_ptr<WhiteboardShape> shape)
{
    if (slot >= int(m_shapes.size()))
        m_shapes.resize(size_t(slot) + 1);
    m_shapes[size_t(slot)] = std::move(shape);
}

void WhiteboardPageModel::registerShape(std::shared_ptr<WhiteboardShape> shape)
{
    const int slot = shape->index;
    std::shared_ptr<WhiteboardShape> displaced = slot < int(m_shapes.size()) ? m_shapes[size_t(slot)] : nullptr;
    const auto pending = m_pending.constFind(slot);
    std::shared_ptr<WhiteboardShape> own = pending != m_pending.constEnd() ? *pending : nullptr;
    if (own && own->id == shape->id)
        m_pending.remove(slot); // the echo of our own shape
    place(slot, shape);
    m_highestSeen = std::max(m_highestSeen, slot);
    Q_EMIT shapeRegistered(slot, displaced ? displaced->reach() : QRectF());

    if (own && own->id != shape->id) {
        // Another host wrote the slot before our write reached the server, so ours, still on its
        // way, will replace theirs there. Write theirs back into the slot after ours, then ours
        // again at the next free slot: the server ends with both.
        m_pending.remove(slot);
        ShapesChangedEvent(whiteboardIndex(), index(), shape).dispatch();
        own->index = nextFreeIndex();
        place(own->index, own);
        m_pending.insert(own->index, own);
        Q_EMIT shapeRegistered(own->index, QRectF());
        qCInfo(lcWhiteboard) << "page" << index() << "of whiteboard" << whiteboardIndex() << ": slot" << slot
                             << "was taken; the own shape goes to" << own->index;
        ShapesChangedEvent(whiteboardIndex(), index(), own).dispatch();
    } else if (displaced && displaced != shape && displaced == m_drawing.lock()) {
        // The shape being drawn stays on the page in the next free slot.
        displaced->index = int(m_shapes.size());
        place(displaced->index, displaced);
        Q_EMIT shapeRegistered(displaced->index, QRectF());
    }

    WhiteboardPageEvent event(WhiteboardPageEvent::SHAPES_CHANGED);
    dispatchEvent(event);
    Q_EMIT shapesChanged();
}

void WhiteboardPageModel::markSent(const std::shared_ptr<WhiteboardShape> &shape)
{
    m_pending.insert(shape->index, shape);
}

void WhiteboardPageModel::reset()
{
    m_shapes = ShapeList();
    m_pending.clear();
    m_highestSeen = -1;
    m_components.clear();
    Q_EMIT cleared();
}
