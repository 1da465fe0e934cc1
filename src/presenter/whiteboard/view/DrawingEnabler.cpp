/*
 * Turns pointer gestures into shapes on the current page and reports finished and erased ones.
 * tabChanged() and pageChanged() choose the whiteboard and page; pointerDown() puts a provisional
 * shape into the page's list, pointerMove() extends it, and pointerUp() passes it to finish(),
 * which gives it its lasting slot and sends it. m_current is set only while a shape is being
 * drawn, and the panel reads it to tell the shape in progress from the rest. Signals go out before
 * the report is dispatched, so the panel is updated first.
 */
#include "presenter/whiteboard/view/DrawingEnabler.h"

#include "core/model/GlobalModel.h"
#include "core/util/Scheduler.h"
#include "presenter/events/PresenterModuleEvent.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/whiteboard/WhiteboardLogging.h"
#include "presenter/whiteboard/events/WhiteboardEvent.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/page/event/ShapesChangedEvent.h"
#include "presenter/whiteboard/page/events/WhiteboardPageEvent.h"
#include "presenter/whiteboard/page/model/WhiteboardPageModel.h"
#include "presenter/whiteboard/vo/Circle.h"
#include "presenter/whiteboard/vo/Handshape.h"
#include "presenter/whiteboard/vo/Line.h"
#include "presenter/whiteboard/vo/Rectangle.h"
#include "presenter/whiteboard/vo/Select.h"
#include "presenter/whiteboard/vo/Text.h"

#include <cmath>
#include <limits>

namespace {
// Shortest time between two repaints of a moving gesture on a phone, in milliseconds.
constexpr qint64 kPhoneRepaintMs = 100;
}

DrawingEnabler::DrawingEnabler(QObject *parent) : QObject(parent)
{
    PresenterModel::getInstance()->addEventListener(
        PresenterModuleEvent::PANEL_CHANGED, [this](Event &) { tabChanged(); }, this);
    // Signals emitted here reach nobody yet, so the owner has to ask for the whiteboard and page
    // after connecting.
    tabChanged();
}

DrawingEnabler::~DrawingEnabler()
{
    if (m_page)
        m_page->disconnect();
}

// Page and whiteboard are guarded pointers that turn null when their object is destroyed, so they
// are tested at each gesture.
bool DrawingEnabler::permitted() const
{
    return m_page && m_whiteboard && m_page->hasPermission();
}

void DrawingEnabler::tabChanged()
{
    auto *tab = qobject_cast<WhiteboardModel *>(PresenterModel::getInstance()->getPresenterModule());
    if (!tab)
        return; // another kind of tab: the page stays as it is
    if (tab == m_whiteboard)
        return;
    if (m_whiteboard)
        m_whiteboard->removeEventListeners(this);
    m_whiteboard = tab;
    tab->addEventListener(
        WhiteboardEvent::PAGE_STEP_CHANGED, [this](Event &) { pageChanged(); }, this);
    // Pages go when the tab resets; the engine then takes the tab's new current page.
    connect(tab, &WhiteboardModel::pagesChanged, this, [this] {
        // Null here means that the page object was destroyed. While the current page lives,
        // changes to the list of pages do not move the engine.
        if (!m_page)
            pageChanged();
    });
    // Announced before the page changes, so the panel already listens to the new whiteboard's tool
    // when pageSwitched() arrives.
    Q_EMIT whiteboardChanged(tab);
    pageChanged();
}

// Closes the old page before opening the new one and drops a stroke in progress, so that it cannot
// be finished on another page.
void DrawingEnabler::pageChanged()
{
    if (m_page) {
        m_page->removeEventListeners(this);
        m_page->disconnect();
    }
    m_current.reset();
    if (!m_whiteboard)
        return;
    m_page = m_whiteboard->getPage();
    m_page->addEventListener(
        WhiteboardPageEvent::SHAPES_CHANGED, [this](Event &) { shapesChanged(); }, this);
    // This connect() without arguments is the page's own method, not the signal connection of
    // QObject.
    m_page->connect();
    m_page->componentsMap().clear();
    // The panel must take up the new page before it is asked to repaint, so this comes ahead of
    // shapesChanged().
    Q_EMIT pageSwitched();
    shapesChanged();
}

void DrawingEnabler::shapesChanged()
{
    Q_EMIT invalidated();
}

// Later slots paint over earlier ones. Erased shapes stay in the list and are also handed to
// draw().
void DrawingEnabler::drawShapes(QPainter &painter) const
{
    if (!m_page)
        return;
    for (const std::shared_ptr<WhiteboardShape> &shape : m_page->shapes()) {
        if (shape)
            shape->draw(painter);
    }
}

void DrawingEnabler::pointerDown(const QPointF &p)
{
    // A second press during a gesture is ignored, so m_current is not replaced halfway.
    if (!permitted() || m_current)
        return;
    const WhiteboardModel *wb = m_whiteboard;
    std::shared_ptr<WhiteboardShape> shape;
    // Start and end both begin at the pressed point, giving a frame of no size that extend() then
    // pulls open.
    const auto framed = [&p](FramedShape &s) {
        s.startx = s.endx = p.x();
        s.starty = s.endy = p.y();
        s.posStartX = s.posEndX = p.x();
        s.posStartY = s.posEndY = p.y();
    };
    switch (wb->selectedTool()) {
    case WhiteboardModel::SELECT: {
        auto s = std::make_shared<Select>();
        framed(*s);
        shape = s;
        break;
    }
    case WhiteboardModel::LINE: {
        auto s = std::make_shared<Line>();
        framed(*s);
        s->lineAlpha = wb->lineAlpha();
        s->lineColor = wb->lineColor();
        s->lineWidth = wb->lineWidth();
        shape = s;
        break;
    }
    case WhiteboardModel::RECTANGLE:
    case WhiteboardModel::CIRCLE: {
        std::shared_ptr<Rectangle> s;
        if (wb->selectedTool() == WhiteboardModel::CIRCLE)
            s = std::make_shared<Circle>();
        else
            s = std::make_shared<Rectangle>();
        framed(*s);
        s->lineAlpha = wb->lineAlpha();
        s->lineColor = wb->lineColor();
        s->lineWidth = wb->lineWidth();
        s->fillColor = wb->fillColor();
        shape = s;
        break;
    }
    case WhiteboardModel::FREEHAND:
    case WhiteboardModel::WHITEPEN: {
        auto s = std::make_shared<Handshape>();
        // The white pen uses fixed alpha, colour and width, whatever the whiteboard's line
        // settings are.
        const bool white = wb->selectedTool() == WhiteboardModel::WHITEPEN;
        s->lineAlpha = white ? 1 : wb->lineAlpha();
        s->lineColor = white ? 16777215u : wb->lineColor();
        s->lineWidth = white ? 10 : wb->lineWidth();
        s->addPoint(p.x(), p.y());
        shape = s;
        break;
    }
    case WhiteboardModel::TEXT: {
        auto s = std::make_shared<Text>();
        framed(*s);
        s->whiteboardIndex = m_page->whiteboardIndex();
        s->pageIndex = m_page->index();
        shape = s;
        break;
    }
    // Tools that draw nothing end here; the eraser works through click().
    default:
        return;
    }
    WhiteboardPageModel::ShapeList &shapes = m_page->shapes();
    // A provisional index at the end of the list; finish() replaces it, as other users may fill
    // slots meanwhile.
    shape->index = int(shapes.size());
    shapes.push_back(shape);
    m_page->setDrawing(shape);
    m_current = shape;
    // The throttle counts from the press, so on a phone a move within the first 100 ms is recorded
    // but not painted.
    m_timeLastUpdate = Scheduler::instance().nowMs();
}

// A freehand stroke gains a point, while a framed shape only moves its end corner and keeps its
// start.
void DrawingEnabler::extend(WhiteboardShape *shape, const QPointF &p)
{
    if (auto *hand = dynamic_cast<Handshape *>(shape)) {
        hand->addPoint(p.x(), p.y());
        return;
    }
    if (auto *framed = dynamic_cast<FramedShape *>(shape)) {
        framed->endx = p.x();
        framed->endy = p.y();
        framed->posEndX = p.x();
        framed->posEndY = p.y();
    }
}

void DrawingEnabler::repaint(bool force)
{
    const qint64 now = Scheduler::instance().nowMs();
    const bool phone = GlobalModel::getInstance()->platform() == QLatin1String("mobile");
    // If the last repaint was at 1000, a move at 1100 is skipped and one at 1101 is painted. The
    // points are kept either way, and the end of a gesture forces a repaint.
    if (!force && phone && now - m_timeLastUpdate <= kPhoneRepaintMs)
        return;
    ++m_repaints;
    m_timeLastUpdate = now;
    Q_EMIT invalidated();
}

void DrawingEnabler::pointerMove(const QPointF &p)
{
    if (!m_current)
        return;
    extend(m_current.get(), p);
    repaint(false);
}

void DrawingEnabler::pointerUp(const QPointF &p)
{
    if (!permitted() || !m_current)
        return;
    // Given up before finish() emits shapeUpdated(), because the panel puts no editor on a shape
    // that is still the current one.
    std::shared_ptr<WhiteboardShape> shape = std::move(m_current);
    m_current.reset();
    m_page->setDrawing(nullptr);
    WhiteboardPageModel::ShapeList &shapes = m_page->shapes();

    if (auto *band = dynamic_cast<Select *>(shape.get())) {
        band->endx = band->posEndX = p.x();
        band->endy = band->posEndY = p.y();
        const QRectF b = band->box();
        for (const std::shared_ptr<WhiteboardShape> &s : shapes) {
            if (!s)
                continue;
            // A shape is selected when its centre lies strictly inside the band. One from (10, 10)
            // to (30, 50) has its centre at (20, 30), so a band from (0, 0) to (25, 40) selects it
            // although it sticks out. Shapes outside lose their selection.
            const QPointF c((s->posStartX + s->posEndX) / 2, (s->posStartY + s->posEndY) / 2);
            s->selected = c.x() > b.left() && c.x() < b.right() && c.y() > b.top() && c.y() < b.bottom();
        }
        // The band leaves the page again and is never written.
        for (auto &s : shapes) {
            if (s == shape)
                s.reset();
        }
        // Only empty slots at the end are dropped; gaps in the middle stay, since a shape's index
        // is its place in the list.
        while (!shapes.empty() && !shapes.back())
            shapes.pop_back();
        repaint(true);
        return;
    }
    if (auto *text = dynamic_cast<Text *>(shape.get())) {
        // Set before finish(), as the panel gives an editor to final text boxes only. The switch
        // to the select tool turns the drawing overlay off, so the new box can be typed in.
        text->isFinal = true;
        m_whiteboard->setSelectedTool(WhiteboardModel::SELECT);
    }
    extend(shape.get(), p);
    finish(shape);
    // finish() clears the flag before it sends the shape, so the selection is set afterwards.
    shape->selected = true;
    repaint(true);
}

void DrawingEnabler::finish(const std::shared_ptr<WhiteboardShape> &shape)
{
    WhiteboardPageModel::ShapeList &shapes = m_page->shapes();
    // Take the shape out of the slot it held while drawn, then give it the first slot nobody can
    // have used yet: past the list and past every index any report named.
    for (auto &s : shapes) {
        if (s == shape)
            s.reset();
    }
    while (!shapes.empty() && !shapes.back())
        shapes.pop_back();
    // If the shape was drawn in slot 3 and the next free index is 6, slot 3 is emptied and the
    // list grows to 7 entries, with empty slots before the shape.
    shape->index = m_page->nextFreeIndex();
    if (shape->index >= int(shapes.size()))
        shapes.resize(size_t(shape->index) + 1);
    shapes[size_t(shape->index)] = shape;
    // A random unit of 0.5 gives 1073741824; the largest product, 2147483647, still fits a qint32.
    shape->id = qint32(std::lround(Scheduler::instance().randomUnit() * 2147483647.0));
    shape->selected = false;
    if (auto *hand = dynamic_cast<Handshape *>(shape.get()))
        hand->settleTap();
    m_page->markSent(shape);
    // The empty rectangle means that the shape has no earlier area to repaint.
    Q_EMIT shapeUpdated(shape->index, QRectF());
    send(shape);
}

void DrawingEnabler::send(const std::shared_ptr<WhiteboardShape> &shape)
{
    ShapesChangedEvent(m_page->whiteboardIndex(), m_page->index(), shape).dispatch();
}

// Picks the shape whose box centre is nearest among those whose widened box contains p. Squared
// distances are enough for comparing: from (50, 50), a centre at (53, 54) scores 25 and beats one
// at (50, 56) with 36.
std::shared_ptr<WhiteboardShape> DrawingEnabler::shapeToErase(const QPointF &p) const
{
    if (!m_page)
        return nullptr;
    std::shared_ptr<WhiteboardShape> best;
    double bestDistance = std::numeric_limits<double>::max();
    for (const std::shared_ptr<WhiteboardShape> &s : m_page->shapes()) {
        if (!s || s->deleted || !s->boxContains(p, s->hitTolerance()))
            continue;
        const QPointF c = s->box().center();
        const double d = (c.x() - p.x()) * (c.x() - p.x()) + (c.y() - p.y()) * (c.y() - p.y());
        if (d < bestDistance) { // among equals the earliest slot wins
            bestDistance = d;
            best = s;
        }
    }
    return best;
}

void DrawingEnabler::click(const QPointF &p)
{
    if (!permitted() || m_whiteboard->selectedTool() != WhiteboardModel::ERASER)
        return;
    std::shared_ptr<WhiteboardShape> shape = shapeToErase(p);
    if (!shape)
        return;
    // Taken before the shape is marked deleted, so it describes the area the shape still covered
    // and the panel can repaint it.
    const QRectF before = shape->reach();
    // The shape keeps its slot and is only flagged, so the indexes of the others stay valid.
    shape->deleted = true;
    Q_EMIT shapeUpdated(shape->index, before);
    Q_EMIT invalidated();
    shape->updated = true;
    send(shape);
}
