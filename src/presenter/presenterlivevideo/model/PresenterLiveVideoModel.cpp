#include "presenter/presenterlivevideo/model/PresenterLiveVideoModel.h"

PresenterLiveVideoModel::PresenterLiveVideoModel(int index, bool closed) : PresenterModule(index, closed)
{
    setState(USERMEDIA_STATE);
}

void PresenterLiveVideoModel::setOwner(const QString &owner)
{
    if (m_owner == owner)
        return;
    m_owner = owner;
    Q_EMIT ownerChanged();
}
