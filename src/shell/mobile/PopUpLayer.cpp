#include "shell/mobile/PopUpLayer.h"

#include <QQuickWindow>
#include <QSGSimpleRectNode>

#include <algorithm>
#include <cmath>

namespace {

const char *const kLayerName = "popUpLayer";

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
    setObjectName(QLatin1String(kLayerName));
    // Over the window's content; message boxes of Qt Quick Controls stay above it.
    setZ(1000000);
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
    popUp->setFocus(true);
    popUp->forceActiveFocus(Qt::PopupFocusReason);
}

void PopUpLayer::removePopUp(QQuickItem *popUp)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).popUp != popUp)
            continue;
        const Entry entry = m_entries.takeAt(i);
        delete entry.veil.data();
        popUp->setFocus(false);
        popUp->setParentItem(nullptr);
        if (entry.focusBefore && entry.focusBefore->window())
            entry.focusBefore->forceActiveFocus(Qt::PopupFocusReason);
        return;
    }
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
