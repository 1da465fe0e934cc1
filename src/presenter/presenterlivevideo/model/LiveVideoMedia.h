#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

class BaseModule;

/// What the live-camera tab needs of the media area and the attendee list, which sit above the
/// presenter area: a participant's media state, the flag that his panel is on the presenter area,
/// and the participants a host may choose from. Installed at start-up.
class LiveVideoMedia
{
public:
    struct Functions
    {
        /// The participant's media state, made on first use with its media panel.
        std::function<BaseModule *(const QString &username)> mediaState;
        std::function<void(BaseModule *state, bool onPresenter)> setOnPresenter;
        /// The participants to choose from: records of "username" and "fullName".
        std::function<QVariantList()> participants;
    };
    static void install(Functions functions);
    static void uninstall();

    /// None when nothing is installed.
    static BaseModule *mediaState(const QString &username);
    static void setOnPresenter(BaseModule *state, bool onPresenter);
    static QVariantList participants();
};
