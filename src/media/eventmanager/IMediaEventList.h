#pragma once

#include "core/eventmanager/IEventList.h"

#include <QString>

/// The media area's shared operations, written by the writer and applied by the loader.
class IMediaEventList : public IEventList
{
public:
    virtual void updateUserStream(const QString &streamName, const QString &username = QString(),
                                  double timeStamp = -1) = 0;
    virtual void changeOwner(const QString &username) = 0;
    virtual void changeGrant(const QString &username, const QString &permission) = 0;
};
