/*
 * Follows the presenter's current whiteboard tab and picks which of two states to show for it.
 * Completion, becoming visible and panel changes all lead to updateModel(), which takes the tab
 * and connects it. From then on the tab's backgroundChanged signal drives updateState(), which
 * announces only real changes of state.
 */
#include "presenter/whiteboard/view/WhiteboardContainer.h"

#include "presenter/events/PresenterModuleEvent.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"

WhiteboardContainer::WhiteboardContainer(QQuickItem *parent) : QQuickItem(parent) {}

WhiteboardContainer::~WhiteboardContainer() = default;

void WhiteboardContainer::componentComplete()
{
    QQuickItem::componentComplete();
    attach();
    updateModel();
}

void WhiteboardContainer::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue && isComponentComplete() && window()) {
        // attach() does nothing when the listener exists, so it can be called on every show.
        attach();
        updateModel();
    }
}

void WhiteboardContainer::attach()
{
    // The same listener is attached only once.
    if (m_listener)
        return;
    m_listener = PresenterModel::getInstance()->addEventListener(
        PresenterModuleEvent::PANEL_CHANGED, [this](Event &) { updateModel(); }, this);
}

void WhiteboardContainer::updateModel()
{
    auto *tab = qobject_cast<WhiteboardModel *>(PresenterModel::getInstance()->getPresenterModule());
    // While another kind of module is current, the last whiteboard tab is kept.
    if (!tab)
        return;
    setModel(tab);
    // Called even when the tab is unchanged, since setModel() returns early then and does not
    // connect it.
    tab->connect();
}

void WhiteboardContainer::setModel(WhiteboardModel *model)
{
    if (!model || model == m_model)
        return;
    // Leaves one watch at a time, so a tab no longer shown cannot trigger a state update.
    QObject::disconnect(m_backgroundWatch);
    m_model = model;
    m_backgroundWatch = connect(model, &WhiteboardModel::backgroundChanged, this, &WhiteboardContainer::updateState);
    Q_EMIT modelChanged();
    updateState();
}

void WhiteboardContainer::updateState()
{
    // Only the file-not-available status selects progress; every other status, and having no tab,
    // selects main.
    const QString state =
        m_model && m_model->backgroundStatus() == WhiteboardModel::BACKGROUND_FILE_NOT_AVAILABLE ? PROGRESS : MAIN;
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT containerStateChanged();
}

QObject *WhiteboardContainer::progressModel() const
{
    return m_model ? static_cast<QObject *>(m_model->progressModel()) : nullptr;
}

bool WhiteboardContainer::animatedConversion() const
{
    return m_model && m_model->backgroundType() == WhiteboardModel::ANIMATED_SLIDE_BACKGROUND;
}
