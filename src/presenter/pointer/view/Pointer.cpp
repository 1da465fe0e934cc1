#include "presenter/pointer/view/Pointer.h"

#include "core/model/GlobalModel.h"
#include "presenter/pointer/assets/IPointerAssets.h"
#include "presenter/pointer/event/SharePointerMoveEvent.h"
#include "presenter/pointer/events/PointerEvent.h"
#include "presenter/pointer/model/PointerModel.h"
#include "presenter/pointer/view/PointerPlacement.h"

#include <QCursor>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPixmap>

Pointer::Pointer(QQuickItem *parent) : BaseModuleViewer(parent) {}

Pointer::~Pointer()
{
    disable();
}

void Pointer::showHandler()
{
    BaseModuleViewer::showHandler();
    if (m_started)
        return;
    m_started = true;
    PointerModel *model = PointerModel::getInstance();
    model->addEventListener(
        PointerEvent::POINTER_ENABLED, [this](Event &) { enable(); }, this);
    model->addEventListener(
        PointerEvent::POINTER_DISABLED, [this](Event &) { disable(); }, this);
    model->addEventListener(
        PointerEvent::POINTER_MOVED, [this](Event &) { place(); }, this);
    if (model->enabled())
        enable();
}

void Pointer::setContainer(QQuickItem *container)
{
    if (m_container == container)
        return;
    const bool following = m_following;
    disable();
    m_container = container;
    if (following || (m_started && PointerModel::getInstance()->enabled()))
        enable();
    Q_EMIT containerChanged();
}

void Pointer::enable()
{
    if (!m_container || m_following)
        return;
    m_following = true;
    m_container->setAcceptHoverEvents(true);
    m_container->installEventFilter(this);
}

void Pointer::disable()
{
    if (!m_following)
        return;
    m_following = false;
    if (m_container) {
        m_container->removeEventFilter(this);
        m_container->unsetCursor();
    }
}

bool Pointer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_container)
        return false;
    switch (event->type()) {
    case QEvent::HoverEnter:
        if (PointerModel::getInstance()->hasPermission()) {
            const IPointerAssets *assets = PointerModel::getInstance()->mAssets();
            const QPixmap picture(
                assets ? assets->POINTER_ICON().toString().replace(QStringLiteral("qrc:"), QStringLiteral(":"))
                       : QString());
            if (!picture.isNull())
                m_container->setCursor(QCursor(picture));
        }
        shareMove(static_cast<QHoverEvent *>(event)->position());
        break;
    case QEvent::HoverMove:
        shareMove(static_cast<QHoverEvent *>(event)->position());
        break;
    case QEvent::MouseMove:
        shareMove(static_cast<QMouseEvent *>(event)->position());
        break;
    case QEvent::HoverLeave:
        pointerOut();
        break;
    default:
        break;
    }
    return false;
}

void Pointer::shareMove(const QPointF &local)
{
    const QPointF shared = PointerPlacement::share(local, m_container->size());
    SharePointerMoveEvent(OzoPoint{shared.x(), shared.y()}).dispatch();
}

void Pointer::pointerOut()
{
    m_container->unsetCursor();
    SharePointerMoveEvent(OzoPoint{-1, -1}).dispatch();
}

void Pointer::place()
{
    if (!m_container)
        return;
    PointerModel *model = PointerModel::getInstance();
    const qreal scale = m_container->scale();
    const QSizeF content(m_container->width() * scale, m_container->height() * scale);
    setPosition(PointerPlacement::place(model->locationPoint(), content, size(),
                                        QPointF(model->marginX(), model->marginY()), GlobalModel::isMobile()));
}
