#include "presenter/presenterlivevideo/model/PresenterLiveVideoModel.h"

#include "core/eventmanager/BaseModuleViewer.h"
#include "presenter/presenterlivevideo/model/LiveVideoMedia.h"

PresenterLiveVideoModel::PresenterLiveVideoModel(int index, bool closed) : PresenterModule(index, closed)
{
    setState(USERMEDIA_STATE);
}

void PresenterLiveVideoModel::setOwner(const QString &owner)
{
    if (m_mediaState)
        LiveVideoMedia::setOnPresenter(m_mediaState, false);
    const bool changed = m_owner != owner;
    m_owner = owner;
    m_mediaState = owner.isEmpty() ? nullptr : LiveVideoMedia::mediaState(owner);
    if (changed)
        Q_EMIT ownerChanged();
}

void PresenterLiveVideoModel::connect()
{
    // The tab has no shared object of its own: the base has nothing to open.
    LiveVideoMedia::setOnPresenter(m_mediaState, true);
}

void PresenterLiveVideoModel::disconnect()
{
    LiveVideoMedia::setOnPresenter(m_mediaState, false);
}

QQuickItem *PresenterLiveVideoModel::getUserMediaPanel() const
{
    return m_mediaState ? m_mediaState->view() : nullptr;
}
