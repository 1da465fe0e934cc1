/*
 * Works out which face the desk-share container shows and what its hint says. Nothing is computed
 * until componentComplete() has fetched the model; from then on stream and permission signals
 * drive the state, while stream signals and each frame of the window drive the hint. Both updates
 * compare with the stored value first and signal only a real change.
 */
#include "presenter/deskshare/view/DeskshareContainer.h"

#include "core/util/HookSlot.h"
#include "presenter/deskshare/lang/IDeskshareLanguage.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "presenter/model/PresenterModuleFactory.h"

#include <QQuickWindow>

namespace {

QPointer<DeskshareContainer> &lastContainer()
{
    // Holding a QPointer means the entry turns null by itself when the container is destroyed, so
    // the destructor has nothing to clear.
    static HookSlot<QPointer<DeskshareContainer>> container;
    return container.value();
}

} // namespace

DeskshareContainer::DeskshareContainer(QQuickItem *parent) : BaseModuleViewer(parent) {}

DeskshareContainer::~DeskshareContainer() = default;

DeskshareContainer *DeskshareContainer::instance()
{
    return lastContainer();
}

QString DeskshareContainer::stateFor(bool hasPermission, bool streamAvailable, bool isPublisher)
{
    // With permission and no stream the result is "publisher_state"; with permission and another's
    // stream running it is "subscriber_state"; without permission it is "subscriber_state" in each
    // case.
    return hasPermission && (!streamAvailable || isPublisher) ? QStringLiteral("publisher_state")
                                                              : QStringLiteral("subscriber_state");
}

void DeskshareContainer::componentComplete()
{
    BaseModuleViewer::componentComplete();
    m_model = DeskshareModel::getInstance();
    lastContainer() = this;
    connect(m_model, &DeskshareModel::streamNameChanged, this, [this] {
        updateState();
        updateViewerHint();
    });
    connect(m_model, &BaseModule::hasPermissionChanged, this, &DeskshareContainer::updateState);
    Q_EMIT deskshareModelChanged();
    // The signals report later changes only, so the present state and hint are read once here.
    updateState();
    updateViewerHint();
}

void DeskshareContainer::itemChange(ItemChange change, const ItemChangeData &value)
{
    BaseModuleViewer::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    // Drops the link to the window being left, so that its frames no longer refresh the hint.
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = value.window;
    // The hint follows each drawing of the container, so a publisher who joins the attendee list
    // after his stream began gets his name at the next frame.
    if (m_window)
        connect(m_window, &QQuickWindow::afterAnimating, this, &DeskshareContainer::updateViewerHint);
}

void DeskshareContainer::updateState()
{
    if (!m_model)
        return;
    const QString state = stateFor(m_model->hasPermission(), m_model->streamAvailable(), m_model->isPublisher());
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT containerStateChanged();
}

void DeskshareContainer::updateViewerHint()
{
    // Frames can arrive before componentComplete() has set the model.
    if (!m_model || !m_model->mLang())
        return;
    const QString publisher = m_model->publisher();
    const QString name = publisher.isEmpty() ? QString() : PresenterModuleFactory::fullNameOf(publisher);
    const QString hint = m_model->mLang()->VIEWER_HINT(name);
    // This runs at every frame, so an unchanged hint must not raise the signal.
    if (hint == m_viewerHint)
        return;
    m_viewerHint = hint;
    Q_EMIT viewerHintChanged();
}
