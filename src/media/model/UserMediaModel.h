#pragma once

#include "core/eventmanager/BaseModule.h"

/// One participant's media state, below the media area. For now it holds whether his video is
/// shown in the presenter area; the stream, its status and the media panel come with the media area.
class UserMediaModel : public BaseModule
{
    Q_OBJECT
    Q_PROPERTY(QString username READ username CONSTANT)
    Q_PROPERTY(bool onPresenter READ onPresenter WRITE setOnPresenter NOTIFY onPresenterChanged)

public:
    UserMediaModel(const QString &username, BaseModule *mediaModel);

    QString username() const { return m_username; }
    bool onPresenter() const { return m_onPresenter; }
    void setOnPresenter(bool on);

Q_SIGNALS:
    void onPresenterChanged();

private:
    QString m_username;
    bool m_onPresenter = false;
};
