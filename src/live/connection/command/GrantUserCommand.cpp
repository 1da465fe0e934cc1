#include "live/connection/command/GrantUserCommand.h"

#include "core/model/GlobalModel.h"
#include "live/connection/events/ConnectionStatusEvent.h"
#include "live/connection/events/GrantUserEvent.h"
#include "live/connection/events/KickoutUserEvent.h"
#include "live/connection/events/ReconnectEvent.h"
#include "live/connection/lang/IConnectionLanguage.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/ConnectionProtocol.h"
#include "live/connection/model/ConnectionStatus.h"
#include "live/connection/model/GrantTargets.h"
#include "live/connection/model/MediaConnectionDelegate.h"
#include "live/connection/model/MediaHostLookup.h"
#include "live/connection/net/INetConnection.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcConnectionCommands)

void GrantUserCommand::execute(Event &event)
{
    const auto *e = event.as<GrantUserEvent>();
    if (!e || e->username.isEmpty())
        return;
    // Only a host hands out grants; the media server refuses them from anyone else as well.
    if (!GlobalModel::getInstance()->hasPermission()) {
        qCWarning(lcConnectionCommands) << "grant refused: the current user is not a host";
        return;
    }
    auto flag = [&](const GrantTargets::FlagWriter &writer, int change) {
        if (change != 0 && writer)
            writer(e->username, change > 0);
    };
    flag(GrantTargets::presenter(), e->presenter);
    flag(GrantTargets::chat(), e->chat);
    flag(GrantTargets::note(), e->note);
    flag(GrantTargets::deskshare(), e->deskshare);
    if ((e->mic != 0 || e->camera != 0) && GrantTargets::media()) {
        const QString present =
            GrantTargets::mediaPermission() ? GrantTargets::mediaPermission()(e->username) : QStringLiteral("none");
        GrantTargets::media()(e->username, GrantTargets::resolvePublishPermission(present, e->mic, e->camera));
    }
}
