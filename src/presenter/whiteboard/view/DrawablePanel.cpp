#include "presenter/whiteboard/view/DrawablePanel.h"

#include "core/model/GlobalModel.h"
#include "presenter/whiteboard/events/WhiteboardEvent.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/page/model/WhiteboardPageModel.h"
#include "presenter/whiteboard/view/DrawingEnabler.h"

#include <QImage>
#include <QPainter>

DrawablePanel::DrawablePanel(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setFillColor(Qt::transparent);
}

DrawablePanel::~DrawablePanel()
{
    if (m_whiteboard)
        m_whiteboard->removeEventListeners(this);
}

void DrawablePanel::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    m_enabler = std::make_unique<DrawingEnabler>();
    // The panel follows the tool of whichever whiteboard is current, not only the first one.
    connect(m_enabler.get(), &DrawingEnabler::whiteboardChanged, this, &DrawablePanel::setWhiteboardModel);
    connect(m_enabler.get(), &DrawingEnabler::invalidated, this, [this] { update(); });
    connect(m_enabler.get(), &DrawingEnabler::pageSwitched, this, &DrawablePanel::followPage);
    connect(m_enabler.get(), &DrawingEnabler::shapeUpdated, this, &DrawablePanel::shapeAt);
    followPage();
    setWhiteboardModel(m_enabler->whiteboardModel());
    enableListener();
    update();
}

int DrawablePanel::shapeCount() const
{
    return m_enabler && m_enabler->model() ? m_enabler->model()->shapesLength() : 0;
}

void DrawablePanel::followPage()
{
    if (m_followedPage)
        QObject::disconnect(m_followedPage, nullptr, this, nullptr);
    WhiteboardPageModel *page = m_enabler ? m_enabler->model() : nullptr;
    m_followedPage = page;
    m_renderer.setPage(page);
    if (page) {
        connect(page, &WhiteboardPageModel::shapeRegistered, this, &DrawablePanel::shapeAt);
        connect(page, &WhiteboardPageModel::cleared, this, [this] {
            m_renderer.invalidate();
            update();
        });
    }
    update();
}

void DrawablePanel::shapeAt(int slot, const QRectF &before)
{
    WhiteboardPageModel *page = m_enabler ? m_enabler->model() : nullptr;
    if (!page || slot < 0 || slot >= page->shapesLength() || !page->shapes()[size_t(slot)])
        return;
    m_renderer.shapeChanged(*page->shapes()[size_t(slot)], before);
    update();
}

void DrawablePanel::paint(QPainter *painter)
{
    if (!m_enabler)
        return;
    m_renderer.setSize(QSize(qRound(width()), qRound(height())));
    m_renderer.setOverlay(m_enabler->currentShape());
    m_renderer.paint(*painter);
    Q_EMIT repainted();
}

void DrawablePanel::render(QImage &image)
{
    if (!m_enabler)
        return;
    QPainter painter(&image);
    m_renderer.setSize(image.size());
    m_renderer.setOverlay(m_enabler->currentShape());
    m_renderer.paint(painter);
}

void DrawablePanel::enableListener()
{
    if (GlobalModel::getInstance()->classMode() == QLatin1String("playback") || m_listening)
        return;
    m_listening = true;
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    Q_EMIT listeningChanged();
}

void DrawablePanel::disableListener()
{
    if (!m_listening)
        return;
    m_listening = false;
    m_pressed = false;
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    Q_EMIT listeningChanged();
}

void DrawablePanel::setWhiteboardModel(WhiteboardModel *whiteboard)
{
    if (!whiteboard || whiteboard == m_whiteboard) {
        if (!whiteboard && m_whiteboard)
            m_whiteboard->removeEventListeners(this);
        return;
    }
    if (m_whiteboard)
        m_whiteboard->removeEventListeners(this);
    m_whiteboard = whiteboard;
    whiteboard->addEventListener(WhiteboardEvent::TOOL_CHANGED, [this](Event &) { toolChanged(); }, this);
}

void DrawablePanel::toolChanged()
{
    if (m_whiteboard && m_whiteboard->selectedTool() == WhiteboardModel::SELECT)
        disableListener();
    else
        enableListener();
}

QPointF DrawablePanel::unzoomed(const QPointF &p) const
{
    if (width() <= 0 || height() <= 0)
        return p;
    return QPointF(p.x() * WhiteboardModel::BLANK_WHITEBOARD_WIDTH / width(),
                   p.y() * WhiteboardModel::BLANK_WHITEBOARD_HEIGHT / height());
}

void DrawablePanel::mousePressEvent(QMouseEvent *event)
{
    if (!m_listening || !m_enabler) {
        event->ignore();
        return;
    }
    setFocus(true); // ends typing in a text box
    m_pressed = true;
    const QPointF p = unzoomed(event->position());
    m_enabler->pointerDown(p);
    m_enabler->click(p);
    event->accept();
}

void DrawablePanel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || !m_enabler)
        return;
    const QPointF local = event->position();
    if (!contains(local)) {
        m_pressed = false;
        m_enabler->pointerOut(unzoomed(local));
        return;
    }
    m_enabler->pointerMove(unzoomed(local));
}

void DrawablePanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || !m_enabler)
        return;
    m_pressed = false;
    m_enabler->pointerUp(unzoomed(event->position()));
}

void DrawablePanel::hoverLeaveEvent(QHoverEvent *event)
{
    if (m_pressed && m_enabler) {
        m_pressed = false;
        m_enabler->pointerOut(unzoomed(event->position()));
    }
}
