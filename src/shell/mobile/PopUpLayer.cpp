#include "shell/mobile/PopUpLayer.h"

#include <QQuickWindow>
#include <QSGSimpleRectNode>

#include <algorithm>
#include <cmath>

namespace {

constexpr QLatin1StringView kLayerName{"popUpLayer"};
/// Qt Quick Controls keep their pop-ups in an overlay item at 1000001 over the window's content.
constexpr qreal kBelowControls = 1000000;

/// Dims what lies below a modal pop-up and takes every press, touch, wheel and hover there.
class PopUpVeil : public QQuickItem
{
public:
    explicit PopUpVeil(QQuickItem *parent) : QQuickItem(parent)
    {
        setFlag(ItemHasContents);
        setAcceptedMouseButtons(Qt::AllButtons);
        setAcceptTouchEvents(true);
        setAcceptHoverEvents(true);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void touchEvent(QTouchEvent *event) override { event->accept(); }
    void wheelEvent(QWheelEvent *event) override { event->accept(); }
    void hoverEnterEvent(QHoverEvent *event) override { event->accept(); }
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override
    {
        auto *node = static_cast<QSGSimpleRectNode *>(old);
        if (!node)
            node = new QSGSimpleRectNode(boundingRect(), QColor(0, 0, 0, 0x55));
        node->setRect(boundingRect());
        return node;
    }
};

} // namespace

PopUpLayer::PopUpLayer(QQuickItem *content) : QQuickItem(content)
{
    setObjectName(kLayerName);
    // Over the window's content, and below the pop-ups of Qt Quick Controls until a phone pop-up
    // opens after them.
    setZ(kBelowControls);
    connect(content, &QQuickItem::widthChanged, this, &PopUpLayer::fitContent);
    connect(content, &QQuickItem::heightChanged, this, &PopUpLayer::fitContent);
    fitContent();
}

PopUpLayer *PopUpLayer::forWindow(QQuickWindow *window)
{
    if (!window)
        return nullptr;
    QQuickItem *content = window->contentItem();
    const QList<QQuickItem *> children = content->childItems();
    for (QQuickItem *child : children) {
        if (auto *layer = qobject_cast<PopUpLayer *>(child))
            return layer;
    }
    return new PopUpLayer(content);
}

void PopUpLayer::fitContent()
{
    setSize(parentItem()->size());
    for (const Entry &e : std::as_const(m_entries)) {
        if (e.veil)
            e.veil->setSize(size());
    }
}

void PopUpLayer::addPopUp(QQuickItem *popUp, bool modal)
{
    if (!popUp || contains(popUp))
        return;
    Entry entry;
    entry.popUp = popUp;
    if (window())
        entry.focusBefore = window()->activeFocusItem();
    if (modal) {
        auto *veil = new PopUpVeil(this);
        veil->setSize(size());
        entry.veil = veil;
    }
    // A new child is painted over the ones before it: the veil over what is open, the pop-up over its veil.
    popUp->setParentItem(this);
    m_entries << entry;
    raiseAboveControls();
    popUp->setFocus(true);
    popUp->forceActiveFocus(Qt::PopupFocusReason);
}

void PopUpLayer::removePopUp(QQuickItem *popUp)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).popUp != popUp)
            continue;
        const Entry entry = m_entries.takeAt(i);
        // Only the pop-up that holds the focus hands it back; one below another keeps it where it is.
        const bool hadFocus = popUp->hasActiveFocus();
        delete entry.veil.data();
        popUp->setFocus(false);
        popUp->setParentItem(nullptr);
        if (hadFocus && entry.focusBefore && entry.focusBefore->window())
            entry.focusBefore->forceActiveFocus(Qt::PopupFocusReason);
        return;
    }
}

QQuickItem *PopUpLayer::controlsOverlay() const
{
    const QList<QQuickItem *> siblings = parentItem()->childItems();
    for (QQuickItem *item : siblings) {
        if (item != this && item->inherits("QQuickOverlay"))
            return item;
    }
    return nullptr;
}

void PopUpLayer::watchControls()
{
    QQuickItem *overlay = controlsOverlay();
    if (!overlay || overlay == m_watchedOverlay)
        return;
    m_watchedOverlay = overlay;
    m_overlayChildren = overlay->childItems().size();
    // A message box or window of Qt Quick Controls opened after a phone pop-up comes over it.
    connect(overlay, &QQuickItem::childrenChanged, this, [this] {
        if (!m_watchedOverlay)
            return;
        const qsizetype count = m_watchedOverlay->childItems().size();
        if (count > m_overlayChildren)
            setZ(m_watchedOverlay->z() - 1);
        m_overlayChildren = count;
    });
}

void PopUpLayer::raiseAboveControls()
{
    watchControls();
    setZ(m_watchedOverlay ? m_watchedOverlay->z() + 1 : kBelowControls);
}

bool PopUpLayer::contains(const QQuickItem *popUp) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(), [popUp](const Entry &e) { return e.popUp == popUp; });
}

QPointF PopUpLayer::centredOver(const QQuickItem *popUp, const QQuickItem *owner) const
{
    const QRectF area = owner ? mapRectFromItem(owner, QRectF(0, 0, owner->width(), owner->height())) : boundingRect();
    return QPointF(std::round(area.x() + (area.width() - popUp->width()) / 2),
                   std::round(area.y() + (area.height() - popUp->height()) / 2));
}
