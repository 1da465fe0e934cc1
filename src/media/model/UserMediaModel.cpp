#include "media/model/UserMediaModel.h"

UserMediaModel::UserMediaModel(const QString &username, BaseModule *mediaModel)
    : BaseModule(mediaModel), m_username(username)
{
}

void UserMediaModel::setOnPresenter(bool on)
{
    if (m_onPresenter == on)
        return;
    m_onPresenter = on;
    Q_EMIT onPresenterChanged();
}
