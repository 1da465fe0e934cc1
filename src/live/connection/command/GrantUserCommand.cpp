#include "live/connection/command/GrantUserCommand.h"

#include "core/model/GlobalModel.h"
#include "live/LiveLogging.h"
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

void GrantUserCommand::execute(Event &event)
{
    const auto *e = event.as<GrantUserEvent>();
    if (!e || e->username.isEmpty())
        return;
    // Only a host hands out grants; the media server refuses them from anyone else as well.
    if (!GlobalModel::getInstance()->hasPermission()) {
        qCWarning(lcConnection) << "grant refused: the current user is not a host";
        return;
    }
    for (const auto &[area, change] : e->flagChanges()) {
        const GrantTargets::FlagWriter writer = GrantTargets::flagWriter(area);
        if (change != 0 && writer)
            writer(e->username, change > 0);
    }
    if ((e->mic != 0 || e->camera != 0) && GrantTargets::media()) {
        const QString present =
            GrantTargets::mediaPermission() ? GrantTargets::mediaPermission()(e->username) : QStringLiteral("none");
        GrantTargets::media()(e->username, GrantTargets::resolvePublishPermission(present, e->mic, e->camera));
    }
}
