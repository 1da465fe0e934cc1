/*
 * Ties the presenter's current whiteboard model to the phone viewport. The first show takes the
 * model, registers for presenter events and places the pointer view; later tab changes re-target
 * the same view. Model changes flow to the viewport through applyVisibleArea, while scrolls,
 * pinches and fits write to the model first and are then sent out as an event built from it. The
 * document size is worked out before placing or fitting, since both rely on it. Tool and
 * permission together decide whether a finger scrolls or draws.
 */
#include "presenter/whiteboard/view/MobileWhiteboard.h"

#include "core/util/HookSlot.h"
#include "presenter/events/PresenterModuleEvent.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/pointer/model/PointerModel.h"
#include "presenter/whiteboard/WhiteboardLogging.h"
#include "presenter/whiteboard/event/VisibleAreaChangedEvent.h"
#include "presenter/whiteboard/events/WhiteboardEvent.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/view/MobileDrawingRules.h"
#include "presenter/whiteboard/view/MobilePanzoom.h"
#include "presenter/whiteboard/view/PanzoomMath.h"

#include <QMetaProperty>
#include <cmath>

namespace {
// The board made last; not owned: its view tree has it.
QPointer<MobileWhiteboard> &lastMade()
{
    static HookSlot<QPointer<MobileWhiteboard>> slot;
    return slot.value();
}
} // namespace

MobileWhiteboard::MobileWhiteboard(QQuickItem *parent) : BaseModuleViewer(parent)
{
    setClip(true);
}

MobileWhiteboard::~MobileWhiteboard()
{
    // The listeners added in showHandler capture this view, so they must not outlive it.
    if (PresenterModel *presenter = PresenterModel::existingInstance())
        presenter->removeEventListeners(this);
    // Another view may have taken the slot since, and that entry has to stay.
    if (lastMade() == this)
        lastMade() = nullptr;
}

MobileWhiteboard *MobileWhiteboard::instance()
{
    return lastMade();
}

void MobileWhiteboard::setPanzoom(MobilePanzoom *panzoom)
{
    if (m_panzoom == panzoom)
        return;
    if (m_panzoom)
        QObject::disconnect(m_panzoom, nullptr, this, nullptr);
    m_panzoom = panzoom;
    if (panzoom) {
        QObject::connect(panzoom, &MobilePanzoom::initPosition, this, &MobileWhiteboard::applyVisibleArea);
        QObject::connect(panzoom, &MobilePanzoom::visibleAreaChanged, this, &MobileWhiteboard::holderScrolled);
    }
    // A viewport does not report touches until its mode is set explicitly, even though the mode
    // already reads true. This call makes that first setting.
    updateTouchMode();
    Q_EMIT partsChanged();
}

void MobileWhiteboard::setSlideLoader(QObject *loader)
{
    if (m_slideLoader == loader)
        return;
    if (m_slideLoader)
        QObject::disconnect(m_slideLoader, nullptr, this, nullptr);
    m_slideLoader = loader;
    if (loader) {
        // The slide's natural size comes through its notify signals, whatever its kind.
        const QMetaObject *meta = loader->metaObject();
        // The loader is a plain QObject, so signal and slot are looked up by name at run time. The
        // slot must stay invokable under exactly this signature, or the lookup finds nothing and
        // the connections fail.
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfMethod("updateDocumentSize()"));
        for (const char *name : {"documentWidth", "documentHeight"}) {
            const int i = meta->indexOfProperty(name);
            // A loader without the property or its notify signal is accepted; its size is then
            // read only when something else calls updateDocumentSize.
            if (i >= 0 && meta->property(i).hasNotifySignal())
                QObject::connect(loader, meta->property(i).notifySignal(), this, slot);
        }
        // Covers a loader set after the model is known. One set earlier receives the model in
        // showHandler or panelChanged.
        if (m_model)
            loader->setProperty("model", QVariant::fromValue(m_model.data()));
    }
    Q_EMIT partsChanged();
}

void MobileWhiteboard::setPresenterPanel(QQuickItem *panel)
{
    if (m_presenterPanel == panel)
        return;
    m_presenterPanel = panel;
    Q_EMIT partsChanged();
}

void MobileWhiteboard::showHandler()
{
    BaseModuleViewer::showHandler();
    // The base handler runs on every show, but the listeners and the pointer view are set up only
    // once.
    if (m_initialised)
        return;
    m_initialised = true;
    PresenterModel *presenter = PresenterModel::getInstance();
    setModel(qobject_cast<WhiteboardModel *>(presenter->getPresenterModule()));
    presenter->addEventListener(
        PresenterModuleEvent::PANEL_CHANGED, [this](Event &) { panelChanged(); }, this);
    presenter->addEventListener(
        WhiteboardEvent::CONTENT_SIZE_CHANGED, [this](Event &) { updateDocumentSize(); }, this);
    followModel();
    // This class places the pointer view only here, so the panel, the viewport and its content
    // container must be set before the first show.
    if (m_presenterPanel && m_panzoom && m_panzoom->contentContainer())
        PointerModel::getInstance()->placeView(m_presenterPanel, m_panzoom->contentContainer());
    if (m_slideLoader && m_model)
        m_slideLoader->setProperty("model", QVariant::fromValue(m_model.data()));
    // From here on instance() returns this view; before its first show it does not.
    lastMade() = this;
    updateDocumentSize();
    toolchanged();
}

void MobileWhiteboard::setModel(WhiteboardModel *model)
{
    // A tab of another kind arrives here as null, and the whiteboard shown last is then kept.
    if (!model || model == m_model)
        return;
    m_model = model;
    // Showing a whiteboard opens its object at once when it is not open.
    model->connect();
    Q_EMIT modelChanged();
}

// Runs on every tab change, also when the whiteboard stays the same. Dropping the old connections
// first keeps each slot from running one more time per change, and stops a whiteboard that was
// left from driving the view.
void MobileWhiteboard::followModel()
{
    for (const QMetaObject::Connection &c : std::as_const(m_modelWatches))
        QObject::disconnect(c);
    m_modelWatches.clear();
    m_followed = m_model;
    if (!m_model)
        return;
    m_modelWatches << QObject::connect(m_model, &WhiteboardModel::visibleAreaChanged, this,
                                       &MobileWhiteboard::applyVisibleArea);
    m_modelWatches << QObject::connect(m_model, &WhiteboardModel::toolChanged, this, &MobileWhiteboard::toolchanged);
    m_modelWatches << QObject::connect(m_model, &BaseModule::hasPermissionChanged, this,
                                       &MobileWhiteboard::updateTouchMode);
    m_modelWatches << QObject::connect(m_model, &WhiteboardModel::backgroundChanged, this,
                                       &MobileWhiteboard::updateDocumentSize);
}

void MobileWhiteboard::panelChanged()
{
    PresenterModel *presenter = PresenterModel::getInstance();
    auto *current = qobject_cast<WhiteboardModel *>(presenter->getPresenterModule());
    // Going from whiteboard A to another kind of tab and back keeps A throughout. On the return
    // setModel leaves early because nothing changed, so the object is opened by the call below.
    setModel(current);
    // Coming back to the whiteboard it kept: its object was closed when the tab was left.
    if (current && current == m_model)
        current->connect();
    followModel();
    if (m_slideLoader && m_model)
        m_slideLoader->setProperty("model", QVariant::fromValue(m_model.data()));
    // Must come before the fit at the end, which works from the stored document size.
    updateDocumentSize();
    toolchanged();
    // Only the tab on screen is fitted: a kept whiteboard behind another kind of tab has its
    // object closed, and a fit of it would only wait to go out later.
    if (m_model && m_model->hasPermission() && presenter->getPresenterModule() == m_model)
        fitWidth();
}

void MobileWhiteboard::updateDocumentSize()
{
    double width = WhiteboardModel::BLANK_WHITEBOARD_WIDTH;
    double height = WhiteboardModel::BLANK_WHITEBOARD_HEIGHT;
    // A whiteboard with a background but no loader keeps the blank size. A loader that lacks the
    // properties gives 0 for both.
    if (m_model && m_model->backgroundType() != WhiteboardModel::BLANK_BACKGROUND && m_slideLoader) {
        width = m_slideLoader->property("documentWidth").toDouble();
        height = m_slideLoader->property("documentHeight").toDouble();
    }
    // Passed on even when the size is unchanged here, because a viewport set later may not have it
    // yet.
    if (m_panzoom) {
        m_panzoom->setDocumentWidth(width);
        m_panzoom->setDocumentHeight(height);
    }
    if (width == m_documentWidth && height == m_documentHeight)
        return;
    m_documentWidth = width;
    m_documentHeight = height;
    Q_EMIT documentSizeChanged();
}

void MobileWhiteboard::applyVisibleArea()
{
    updateDocumentSize();
    if (!m_model || !m_panzoom)
        return;
    if (!m_model->centerPoint()) {
        // Sets off this application once more, from inside this one, with the origin in place.
        m_model->setCenterPoint(QPointF(0, 0));
        return;
    }
    // The centre holds scroll fractions, as holderScrolled stores them, not pixels. They are
    // turned into pixels with this viewport's own size, so the same centre gives different offsets
    // on different screens.
    const QPointF centre = *m_model->centerPoint();
    const QQuickItem *scroller = m_panzoom->scroller();
    const double w = scroller ? scroller->width() : 0;
    const double h = scroller ? scroller->height() : 0;
    m_panzoom->setVisibleArea(panzoom::scrollPosition(centre.x(), w), panzoom::scrollPosition(centre.y(), h),
                              m_model->zoom());
}

void MobileWhiteboard::pinchStep(double factorX, double factorY)
{
    if (!m_model || !m_panzoom)
        return;
    // Each step multiplies onto the zoom the viewport holds now, so the factors are relative to
    // the previous step. Nothing is dispatched here and lastZoom stays as it is, which is how
    // pointerReleased notices the change.
    const double next = panzoom::pinchScale(m_panzoom->scaleValue(), factorX, factorY);
    m_model->setZoom(panzoom::clampZoom(next, MIN_PINCH_ZOOM, MAX_PINCH_ZOOM, m_panzoom->scaleValue()));
}

void MobileWhiteboard::pointerReleased()
{
    // Many pinch steps end in one event: after steps from 1 to 1.5 the release sends 1.5 and notes
    // it, and another release at 1.5 sends nothing.
    if (!m_model || m_model->zoom() == m_lastZoom)
        return;
    dispatchVisibleArea();
    m_lastZoom = m_model->zoom();
    Q_EMIT lastZoomChanged();
}

void MobileWhiteboard::holderScrolled()
{
    if (!m_model || !m_panzoom || !m_model->hasPermission())
        return;
    // Both fractions are read before the model is touched, because changing the model can set off
    // applyVisibleArea, which scrolls the viewport.
    const double h = m_panzoom->hscrollValue();
    const double v = m_panzoom->vscrollValue();
    m_model->setZoom(m_panzoom->scaleValue());
    m_model->setCenterPoint(QPointF(h, v));
    dispatchVisibleArea();
}

// Callers must have checked the model and finished changing it, as the event carries whatever it
// holds now.
void MobileWhiteboard::dispatchVisibleArea()
{
    VisibleArea area;
    area.zoom = m_model->zoom();
    area.centerPoint = m_model->centerPoint();
    area.rotation = m_model->rotation();
    VisibleAreaChangedEvent(m_model->index(), area).dispatch();
}

void MobileWhiteboard::applyFit(double zoom)
{
    // The pinch limits of 0.8 and 3 are not applied here, so a fit may go beyond them.
    if (!m_model || !panzoom::isUsable(zoom))
        return;
    m_model->setZoom(zoom);
    // The model refuses a zoom outside its sane range; such a fit shares nothing.
    if (m_model->zoom() != zoom) {
        qCDebug(lcWhiteboard) << "a fit gave no usable zoom:" << zoom;
        return;
    }
    dispatchVisibleArea();
}

void MobileWhiteboard::fitWidth()
{
    if (!m_model || !m_panzoom)
        return;
    // Without a usable result the zoom stays as it is and nothing is sent.
    if (const auto zoom = panzoom::fitWidthZoom(m_panzoom->correctWidth(), m_documentWidth))
        applyFit(*zoom);
}

void MobileWhiteboard::fitPage()
{
    if (!m_model || !m_panzoom)
        return;
    if (const auto zoom = panzoom::fitPageZoom(m_panzoom->correctWidth(), m_panzoom->contentHeight(), m_documentWidth,
                                               m_documentHeight))
        applyFit(*zoom);
}

void MobileWhiteboard::toolchanged()
{
    const bool shown = m_model && MobileDrawingRules::hasPenOptions(m_model->selectedTool());
    if (shown != m_drawingToolsShown) {
        m_drawingToolsShown = shown;
        Q_EMIT drawingToolsShownChanged();
    }
    // Needed even when the button does not change: going from the eraser to the move tool leaves
    // it hidden, yet for a holder the finger must now scroll.
    updateTouchMode();
}

void MobileWhiteboard::updateTouchMode()
{
    if (!m_panzoom)
        return;
    // The finger scrolls unless a holder draws with it: the drawing panel then takes the drags.
    bool touch = true;
    // Without permission the finger scrolls whatever tool is selected. A holder with the text,
    // pointer or eraser tool does not scroll, although those tools have no pen options.
    if (m_model && m_model->hasPermission()) {
        const int tool = m_model->selectedTool();
        touch = tool == WhiteboardModel::MOVE || tool == WhiteboardModel::SELECT || tool == WhiteboardModel::NO_TOOL ||
                tool == WhiteboardModel::HANDDRAG;
    }
    m_panzoom->setTouchMode(touch);
}
