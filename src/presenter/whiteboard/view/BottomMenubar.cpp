#include "presenter/whiteboard/view/BottomMenubar.h"

#include "core/util/HookSlot.h"
#include "presenter/events/PresenterModuleEvent.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/whiteboard/events/WhiteboardEvent.h"
#include "presenter/whiteboard/lang/IWhiteboardLanguage.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/view/MenuRules.h"

#include <cmath>

namespace {
// The bar shown last; not owned: its view tree has it.
QPointer<BottomMenubar> &lastShown()
{
    static HookSlot<QPointer<BottomMenubar>> slot;
    return slot.value();
}

WhiteboardModel *currentWhiteboard()
{
    return qobject_cast<WhiteboardModel *>(PresenterModel::getInstance()->getPresenterModule());
}
} // namespace

BottomMenubar::BottomMenubar(QQuickItem *parent) : QQuickItem(parent) {}

BottomMenubar::~BottomMenubar()
{
    if (m_model && m_toolListener)
        m_model->removeEventListener(m_toolListener);
}

BottomMenubar *BottomMenubar::getInstance()
{
    return lastShown();
}

void BottomMenubar::componentComplete()
{
    QQuickItem::componentComplete();
    if (!m_panelListener)
        m_panelListener = PresenterModel::getInstance()->addEventListener(
            PresenterModuleEvent::PANEL_CHANGED, [this](Event &) { follow(true); }, this);
    shown();
}

void BottomMenubar::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue && isComponentComplete() && window())
        shown();
}

void BottomMenubar::shown()
{
    lastShown() = this;
    // A creation or a show does not re-evaluate the state.
    follow(false);
    PresenterModuleEvent event(PresenterModuleEvent::TOOLBAR_AVAILABLE);
    PresenterModel::getInstance()->dispatchEvent(event);
}

void BottomMenubar::follow(bool evaluate)
{
    WhiteboardModel *tab = currentWhiteboard();
    if (!tab)
        return;
    if (tab != m_model) {
        if (m_model && m_toolListener)
            m_model->removeEventListener(m_toolListener);
        m_model = tab;
        QObject::disconnect(m_penWatch);
        m_penWatch = connect(tab, &WhiteboardModel::penChanged, this, &BottomMenubar::penChanged);
        m_toolListener = tab->addEventListener(
            WhiteboardEvent::TOOL_CHANGED, [this](Event &) { toolChanged(); }, this);
        Q_EMIT modelChanged();
        Q_EMIT penChanged();
    }
    if (evaluate)
        toolChanged();
}

void BottomMenubar::toolChanged()
{
    if (!m_model)
        return;
    const auto state = menurules::bottomStateForTool(m_model->selectedTool());
    if (!state || *state == m_state)
        return;
    m_state = *state;
    Q_EMIT barStateChanged();
}

IWhiteboardLanguage *BottomMenubar::texts() const
{
    return m_model ? m_model->mLang() : nullptr;
}

double BottomMenubar::lineWidth() const
{
    return m_model ? m_model->lineWidth() : 2;
}

QColor BottomMenubar::lineColor() const
{
    return m_model ? colorOf(double(m_model->lineColor())) : QColor(Qt::black);
}

QColor BottomMenubar::fillColor() const
{
    return m_model ? colorOf(double(m_model->fillColor())) : QColor(Qt::white);
}

bool BottomMenubar::updatePen(const QString &property, const QVariant &value)
{
    WhiteboardModel *tab = currentWhiteboard();
    if (!tab)
        return false;
    tab->updateProperties(property, value);
    return true;
}

double BottomMenubar::colorValue(const QColor &color)
{
    if (!color.isValid())
        return -1;
    return double(color.rgb() & 0xFFFFFFu);
}

QColor BottomMenubar::colorOf(double value)
{
    if (!std::isfinite(value) || value < 0 || value >= 4294967295.0)
        return QColor(Qt::transparent);
    return QColor::fromRgb(QRgb(quint32(value) & 0xFFFFFFu));
}
