/*
 * Installs callbacks that let the live-video code reach the media and attendee models without
 * including them. Each callback asks the singleton models when it is called, so it sees their
 * state at that moment and not at installation.
 */
#include "attendeelist/model/LiveVideoHooks.h"

#include "attendeelist/model/AttendanceModel.h"
#include "core/vo/User.h"
#include "media/model/MediaModel.h"
#include "media/model/UserMediaModel.h"
#include "presenter/model/PresenterModuleFactory.h"
#include "presenter/presenterlivevideo/model/LiveVideoMedia.h"
#include "presenter/presenterlivevideo/view/PublisherChooserOpener.h"

void LiveVideoHooks::install()
{
    LiveVideoMedia::install({
        [](const QString &username) -> BaseModule * { return MediaModel::getInstance()->getUserMediaModel(username); },
        [](BaseModule *state, bool onPresenter) {
            // The cast yields null for a null state or another module type, and the call then does
            // nothing.
            if (auto *media = qobject_cast<UserMediaModel *>(state))
                media->setOnPresenter(onPresenter);
        },
        [] {
            QVariantList rows;
            for (const User *user : AttendanceModel::getInstance()->userList())
                rows << QVariantMap{{QStringLiteral("username"), user->username()},
                                    {QStringLiteral("fullName"), user->fullName()}};
            return rows;
        },
    });
    PresenterModuleFactory::installFullNameLookup([](const QString &username) {
        const User *user = AttendanceModel::getInstance()->getUserByUsername(username);
        // An unknown username gives an empty name.
        return user ? user->fullName() : QString();
    });
    PublisherChooserOpener::install();
}

void LiveVideoHooks::uninstall()
{
    LiveVideoMedia::uninstall();
    // An empty function takes the place of the lookup installed earlier.
    PresenterModuleFactory::installFullNameLookup({});
}
