/*
 * Switches the item between a blank board and two child viewers according to the kind of
 * background the model reports. backgroundChanged runs for a new model and for its later change
 * signals; it creates the viewer if needed, shows only that one and ends in handOver, which gives
 * it the model and the document. The viewer's laidOut signal comes back to viewerLaidOut, which
 * copies the viewer's size to this item and announces it.
 */
#include "presenter/whiteboard/view/SlideContainer.h"

#include "presenter/model/PresenterModel.h"
#include "presenter/whiteboard/events/WhiteboardEvent.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/view/AnimatedSlideViewer.h"
#include "presenter/whiteboard/view/SimpleSlideViewer.h"

SlideContainer::SlideContainer(QQuickItem *parent) : QQuickItem(parent) {}

SlideContainer::~SlideContainer() = default;

SlideViewer *SlideContainer::slideViewer() const
{
    if (m_state == SIMPLE_STATE)
        return m_simple;
    if (m_state == ANIMATED_STATE)
        return m_animated;
    return nullptr;
}

void SlideContainer::setModel(WhiteboardModel *model)
{
    if (!model || model == m_model)
        return;
    QObject::disconnect(m_backgroundWatch);
    m_model = model;
    m_backgroundWatch = connect(model, &WhiteboardModel::backgroundChanged, this, &SlideContainer::backgroundChanged);
    Q_EMIT modelChanged();
    backgroundChanged();
}

void SlideContainer::backgroundChanged()
{
    if (!m_model)
        return;
    m_source = m_model->backgroundFilename();
    const QString type = m_model->backgroundType();
    QString state = BLANK_STATE;
    if (type == WhiteboardModel::SIMPLE_SLIDE_BACKGROUND)
        state = SIMPLE_STATE;
    else if (type == WhiteboardModel::ANIMATED_SLIDE_BACKGROUND)
        state = ANIMATED_STATE;
    // Each viewer is made the first time its state is entered.
    if (state == SIMPLE_STATE && !m_simple) {
        m_simple = new SimpleSlideViewer(this);
        m_simple->setObjectName(QStringLiteral("simpleSlideViewer"));
        SlideViewer *viewer = m_simple;
        connect(m_simple, &SlideViewer::laidOut, this, [this, viewer] { viewerLaidOut(viewer); });
    }
    if (state == ANIMATED_STATE && !m_animated) {
        m_animated = new AnimatedSlideViewer(this);
        m_animated->setObjectName(QStringLiteral("animatedSlideViewer"));
        SlideViewer *viewer = m_animated;
        connect(m_animated, &SlideViewer::laidOut, this, [this, viewer] { viewerLaidOut(viewer); });
    }
    // A viewer left behind is hidden, not deleted, and is used again when its state returns.
    if (m_simple)
        m_simple->setVisible(state == SIMPLE_STATE);
    if (m_animated)
        m_animated->setVisible(state == ANIMATED_STATE);
    if (state != m_state) {
        m_state = state;
        Q_EMIT containerStateChanged();
    }
    handOver();
}

void SlideContainer::handOver()
{
    SlideViewer *viewer = slideViewer();
    if (!viewer || m_source.isEmpty())
        return;
    // The model goes in before the source, because setDocumentSource asks it for the current page
    // and step.
    if (viewer->model() != m_model)
        viewer->setModel(m_model);
    viewer->setDocumentSource(m_source);
    // Called even if the viewer had nothing new to load and stayed silent, so the container still
    // takes the size of a viewer it has just switched to.
    viewerLaidOut(viewer);
}

void SlideContainer::viewerLaidOut(SlideViewer *viewer)
{
    // The hidden viewer keeps its model and may still lay itself out on a page change; its size
    // must not replace that of the shown one.
    if (viewer != slideViewer())
        return;
    m_documentWidth = viewer->width();
    m_documentHeight = viewer->height();
    setSize(QSizeF(m_documentWidth, m_documentHeight));
    Q_EMIT documentSizeChanged();
    WhiteboardEvent event(WhiteboardEvent::CONTENT_SIZE_CHANGED);
    PresenterModel::getInstance()->dispatchEvent(event);
}
