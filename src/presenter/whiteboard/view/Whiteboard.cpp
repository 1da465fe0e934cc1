/*
 * Keeps a whiteboard tab's visible area and the viewport that draws it in step, in both
 * directions. Changes reported by the tab go through visibleAreaChanged() into the viewport;
 * events from the viewport and the top bar go through ownerChangedVisibleArea() into send(), which
 * writes the tab and dispatches the change if shares() allows it. A panel change swaps the tab,
 * moves the listener over and measures the document again. Wiring waits for component completion,
 * when init() connects the parts that have been set by then.
 */
#include "presenter/whiteboard/view/Whiteboard.h"

#include "core/util/HookSlot.h"
#include "presenter/whiteboard/consts/WhiteboardKeys.h"

#include "core/util/Scheduler.h"
#include "presenter/events/PresenterModuleEvent.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/pointer/model/PointerModel.h"
#include "presenter/whiteboard/WhiteboardLogging.h"
#include "presenter/whiteboard/assets/IWhiteboardAssets.h"
#include "presenter/whiteboard/event/ToolChangedEvent.h"
#include "presenter/whiteboard/event/VisibleAreaChangedEvent.h"
#include "presenter/whiteboard/events/PanzoomEvent.h"
#include "presenter/whiteboard/events/WhiteboardEvent.h"
#include "presenter/whiteboard/lang/IWhiteboardLanguage.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/view/Panzoom2.h"
#include "presenter/whiteboard/view/PanzoomMath.h"
#include "presenter/whiteboard/view/SlideContainer.h"
#include "presenter/whiteboard/view/TopMenubar.h"

#include <cmath>
#include <memory>

namespace {
// The board made last; not owned: its view tree has it.
QPointer<Whiteboard> &lastMade()
{
    static HookSlot<QPointer<Whiteboard>> slot;
    return slot.value();
}

WhiteboardModel *currentWhiteboard()
{
    // The cast gives null when the current module is of another kind, which callers treat as no
    // whiteboard tab.
    return qobject_cast<WhiteboardModel *>(PresenterModel::getInstance()->getPresenterModule());
}
} // namespace

Whiteboard::Whiteboard(QQuickItem *parent) : BaseModuleViewer(parent)
{
    setClip(true);
}

Whiteboard::~Whiteboard()
{
    // The timer callbacks capture this view as a bare pointer, so one firing after destruction
    // would use freed memory.
    for (int id : std::as_const(m_reshares))
        Scheduler::instance().stopTimer(id);
    m_reshares.clear();
    // The listeners were added with this view as their context and go with it.
}

Whiteboard *Whiteboard::instance()
{
    // Held through a QPointer, so it becomes null once that board is destroyed.
    return lastMade();
}

IWhiteboardLanguage *Whiteboard::texts() const
{
    return m_model ? m_model->mLang() : nullptr;
}

IWhiteboardAssets *Whiteboard::icons() const
{
    return m_model ? m_model->mAssets() : nullptr;
}

int Whiteboard::selectedTool() const
{
    return m_model ? m_model->selectedTool() : WhiteboardModel::NO_TOOL;
}

bool Whiteboard::holder() const
{
    return m_model && m_model->hasPermission();
}

void Whiteboard::setPanzoom(Panzoom2 *panzoom)
{
    if (m_panzoom == panzoom)
        return;
    m_panzoom = panzoom;
    Q_EMIT partsChanged();
    // Before init() the part is only stored, since init() attaches the viewport itself; a viewport
    // set later has to be attached here.
    if (m_initialised)
        attachViewport();
}

void Whiteboard::setSlideLoader(SlideContainer *container)
{
    if (m_slideLoader == container)
        return;
    m_slideLoader = container;
    Q_EMIT partsChanged();
}

void Whiteboard::setPresenterPanel(QQuickItem *panel)
{
    if (m_presenterPanel == panel)
        return;
    m_presenterPanel = panel;
    Q_EMIT partsChanged();
}

void Whiteboard::setTopMenuBar(QQuickItem *bar)
{
    if (m_topMenuBar == bar)
        return;
    // Dropping the listeners on the old bar keeps its slider from driving this board after the
    // swap.
    if (auto *old = qobject_cast<TopMenubar *>(m_topMenuBar.data()))
        old->events()->removeEventListeners(this);
    m_topMenuBar = bar;
    // An item of another type is still stored and announced, but gets no board and no listener.
    if (auto *top = qobject_cast<TopMenubar *>(bar)) {
        top->setWhiteboard(this);
        top->events()->addEventListener(
            PanzoomEvent::VISIBLE_AREA_CHANGED, [this](Event &) { ownerChangedVisibleArea(); }, this);
    }
    Q_EMIT partsChanged();
}

void Whiteboard::componentComplete()
{
    BaseModuleViewer::componentComplete();
    init();
}

void Whiteboard::init()
{
    // A second run would register every listener below again and handle each change twice.
    if (m_initialised)
        return;
    m_initialised = true;
    setModel(currentWhiteboard());
    PresenterModel *presenter = PresenterModel::getInstance();
    m_presenterListeners << presenter->addEventListener(
        PresenterModuleEvent::PANEL_CHANGED, [this](Event &) { panelChanged(); }, this);
    m_presenterListeners << presenter->addEventListener(
        WhiteboardEvent::CONTENT_SIZE_CHANGED, [this](Event &) { updateSize(); }, this);
    // The id is kept because panelChanged() has to take this listener off the tab before moving to
    // the next one.
    if (m_model)
        m_visibleAreaListener = m_model->addEventListener(
            WhiteboardEvent::VISIBLE_AREA_CHANGED, [this](Event &) { visibleAreaChanged(); }, this);
    attachViewport();
    // The one pointer view lies over the board, tracking the viewport's 4:3 box.
    if (m_presenterPanel && m_panzoom)
        PointerModel::getInstance()->placeView(m_presenterPanel, m_panzoom->contentContainer());
    if (m_slideLoader)
        m_slideLoader->setModel(m_model);
    lastMade() = this;
    if (m_model)
        m_model->setView(this);
    updateSize();
}

void Whiteboard::attachViewport()
{
    if (!m_panzoom || m_viewportAttached)
        return;
    m_viewportAttached = true;
    m_panzoom->events()->addEventListener(
        PanzoomEvent::VISIBLE_AREA_CHANGED, [this](Event &) { ownerChangedVisibleArea(); }, this);
    m_panzoom->events()->addEventListener(
        PanzoomEvent::MARGIN_CHANGED, [this](Event &) { marginChanged(); }, this);
}

void Whiteboard::setModel(WhiteboardModel *model)
{
    // A null tab is ignored, so the last whiteboard stays shown while another kind of module is
    // current. isCurrent() is then false, which stops fitting and sharing.
    if (!model || model == m_model)
        return;
    // Otherwise signals of the previous tab would keep refreshing the properties of the new one.
    QObject::disconnect(m_permissionWatch);
    QObject::disconnect(m_toolWatch);
    m_model = model;
    m_permissionWatch = connect(model, &BaseModule::hasPermissionChanged, this, &Whiteboard::holderChanged);
    m_toolWatch = connect(model, &WhiteboardModel::toolChanged, this, &Whiteboard::toolChanged);
    model->setView(this);
    // The tab's object opens at once; an open one stays as it is.
    model->connect();
    Q_EMIT modelChanged();
    Q_EMIT holderChanged();
    Q_EMIT toolChanged();
}

bool Whiteboard::isCurrent() const
{
    return m_model && currentWhiteboard() == m_model;
}

bool Whiteboard::shares() const
{
    return holder() && isCurrent() && PresenterModel::getInstance()->sync();
}

void Whiteboard::panelChanged()
{
    // The id is valid only on the tab that issued it, so it is removed before setModel() replaces
    // m_model.
    if (m_model && m_visibleAreaListener)
        m_model->removeEventListener(m_visibleAreaListener);
    m_visibleAreaListener = 0;
    setModel(currentWhiteboard());
    // The presenter area closes the object of a tab it sets again; the view shows it, so it opens.
    if (isCurrent())
        m_model->connect();
    if (m_model)
        m_visibleAreaListener = m_model->addEventListener(
            WhiteboardEvent::VISIBLE_AREA_CHANGED, [this](Event &) { visibleAreaChanged(); }, this);
    if (m_slideLoader)
        m_slideLoader->setModel(m_model);
    updateSize();
    // A tab that is not current is neither fitted nor shared: its writes would wait in its
    // writer's queue and go out later, stale.
    if (holder() && isCurrent())
        fitWidth();
}

void Whiteboard::updateSize()
{
    if (!m_model)
        return;
    double w = WhiteboardModel::BLANK_WHITEBOARD_WIDTH;
    double h = WhiteboardModel::BLANK_WHITEBOARD_HEIGHT;
    if (m_model->backgroundType() != WhiteboardModel::BLANK_BACKGROUND) {
        // Without a slide loader the size is unknown and stays NaN, which makes fit() wait instead
        // of computing a zoom.
        w = m_slideLoader ? m_slideLoader->documentWidth() : qQNaN();
        h = m_slideLoader ? m_slideLoader->documentHeight() : qQNaN();
    }
    // NaN equals nothing, itself included, so an unknown size always counts as changed here.
    if (!(w == m_documentWidth && h == m_documentHeight)) {
        m_documentWidth = w;
        m_documentHeight = h;
        Q_EMIT documentSizeChanged();
    }
    if (m_panzoom) {
        m_panzoom->setDocumentWidth(w);
        m_panzoom->setDocumentHeight(h);
    }
    if (!holder() || !isCurrent())
        return;
    // One re-share per change, not merged; each acts on the tab shown when it fires.
    auto id = std::make_shared<int>(0);
    *id = Scheduler::instance().startTimer(RESHARE_DELAY_MS, false, [this, id] {
        // The id is known only once startTimer() has returned, so the callback reads it through
        // the shared integer. Removing it keeps m_reshares to the timers still waiting.
        m_reshares.removeOne(*id);
        ownerChangedVisibleArea();
    });
    m_reshares << *id;
}

void Whiteboard::ownerChangedVisibleArea()
{
    if (!m_model || !m_panzoom)
        return;
    // Takes the scale the viewport has now, not the tab's stored zoom, so what the user sees is
    // what gets written.
    send(m_panzoom->zoomScale());
}

void Whiteboard::send(double zoom)
{
    VisibleArea area;
    // An unusable viewport scale falls back to the tab's present zoom, so it reaches neither the
    // tab nor the event.
    area.zoom = panzoom::isUsable(zoom) ? zoom : m_model->zoom();
    area.centerPoint = QPointF(m_panzoom->hscrollValue(), m_panzoom->vscrollValue());
    area.rotation = m_model->rotation();
    // Both paths write the tab; only the sharing path goes on to dispatch the event.
    if (!shares()) {
        // The user's own view: kept local, never queued for a later write.
        m_model->setZoom(area.zoom);
        m_model->setCenterPoint(area.centerPoint);
        return;
    }
    m_model->setZoom(area.zoom);
    m_model->setCenterPoint(area.centerPoint);
    VisibleAreaChangedEvent(m_model->index(), area).dispatch();
}

void Whiteboard::visibleAreaChanged()
{
    if (!m_model || !m_panzoom)
        return;
    // The zoom is applied with or without a centre point, so a fit shows at once.
    if (m_panzoom->zoomScale() != m_model->zoom())
        m_panzoom->setZoomScale(m_model->zoom());
    const auto centre = m_model->centerPoint();
    if (!centre)
        return;
    // The scroll fractions are written only where they differ, so a viewport already in place gets
    // no setter calls.
    if (m_panzoom->hscrollValue() != centre->x())
        m_panzoom->setHscrollValue(centre->x());
    if (m_panzoom->vscrollValue() != centre->y())
        m_panzoom->setVscrollValue(centre->y());
    qCDebug(lcWhiteboard) << "board view zoom" << m_model->zoom() << "scroll" << centre->x() << centre->y();
}

void Whiteboard::fitWidth()
{
    fit(false);
}

void Whiteboard::fitPage()
{
    fit(true);
}

void Whiteboard::fit(bool page)
{
    if (!m_model || !m_panzoom || !isCurrent())
        return;
    const auto zoom = page ? panzoom::fitPageZoom(m_panzoom->correctWidth(), m_panzoom->correctHeight(),
                                                  m_documentWidth, m_documentHeight)
                           : panzoom::fitWidthZoom(m_panzoom->correctWidth(), m_documentWidth);
    // The height is checked for a width fit too, so neither fit runs on a half-known document. The
    // request is remembered as 1 for width or 2 for page, and a later request replaces it.
    if (!zoom || !panzoom::isUsable(m_documentHeight)) {
        m_pendingFit = page ? 2 : 1;
        return;
    }
    m_pendingFit = 0;
    m_model->setZoom(*zoom);
    // Passes the zoom just stored in the tab, so the share does not depend on the viewport having
    // taken it yet. The centre still comes from the viewport's present scroll values.
    send(m_model->zoom());
}

void Whiteboard::pinchStep(double factorX, double factorY)
{
    if (!m_panzoom)
        return;
    // Bounded to what every client takes from the wire, so the next share is not refused.
    const double now = m_panzoom->zoomScale();
    // Only the viewport changes here; the tab learns the new scale when ownerChangedVisibleArea()
    // next reads it back.
    m_panzoom->setZoomScale(panzoom::clampZoom(panzoom::pinchScale(now, factorX, factorY), WhiteboardKeys::MIN_ZOOM,
                                               WhiteboardKeys::MAX_ZOOM, now));
}

void Whiteboard::chooseTool(int tool)
{
    // The view keeps no tool of its own: selectedTool() reads the tab, and the tab's toolChanged
    // signal refreshes it.
    ToolChangedEvent(tool).dispatch();
}

void Whiteboard::marginChanged()
{
    if (!m_panzoom)
        return;
    PointerModel *pointer = PointerModel::getInstance();
    pointer->setMarginX(m_panzoom->marginX());
    pointer->setMarginY(m_panzoom->marginY());
    // New margins are the cue to retry a waiting fit: a stored 2 fits the page, a stored 1 the
    // width. If a size is still missing, fit() stores the request again.
    if (m_pendingFit && holder())
        fit(m_pendingFit == 2);
}
