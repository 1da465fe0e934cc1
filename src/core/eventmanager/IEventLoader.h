#pragma once

#include "core/eventmanager/OzoEvent.h"

#include <QString>
#include <QVariantList>

/// An area's applier of shared-state changes, and the client of the area's shared object.
class IEventLoader
{
public:
    virtual ~IEventLoader() = default;

    /// Applies one change. Live: timeStamp is -1 and moreFollows is true while further changes of
    /// the same report follow. Playback: the recorded time in ms, moreFollows false.
    virtual void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) = 0;
    /// Live only: once each time the object first reports after being opened, before its changes.
    virtual void connectHandler() = 0;
    /// Playback rewinds: empty the area's model.
    virtual void reset() = 0;
    /// A method the media server called on the area's shared object (for example a time report).
    virtual void onServerMessage(const QString &method, const QVariantList &args)
    {
        Q_UNUSED(method);
        Q_UNUSED(args);
    }
};
