#pragma once

#include "core/eventmanager/SharedPropertyManager.h"
#include "media/eventmanager/IMediaEventList.h"

/// The media area's writer: the media owner and the publish grants, both transient. Stream keys
/// are the media server's.
class MediaSharedPropertyManager : public SharedPropertyManager, public IMediaEventList
{
    Q_OBJECT
public:
    using SharedPropertyManager::SharedPropertyManager;

    void updateUserStream(const QString &, const QString & = QString(), double = -1) override {}
    /// `@owner#` = the user name.
    void changeOwner(const QString &username) override;
    /// `@grant#<user name>` = the permission text.
    void changeGrant(const QString &username, const QString &permission) override;
};
