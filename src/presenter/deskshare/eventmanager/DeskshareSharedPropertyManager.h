#pragma once

#include "core/eventmanager/SharedPropertyManager.h"
#include "presenter/deskshare/eventmanager/IDeskshareEventList.h"

/// The desk-share area's writer. The publishing side writes the stream, the cursor and the size;
/// this client writes grants, and the stream name for a publisher that writes through it.
class DeskshareSharedPropertyManager : public SharedPropertyManager, public IDeskshareEventList
{
    Q_OBJECT
public:
    using SharedPropertyManager::SharedPropertyManager;
    /// Writes nothing.
    void cursorLocationChanged(const QPointF &) override {}
    /// Writes "stream_name#" with the name, persistent; the time stamp is not written.
    void streamNameChanged(const QString &name, double timeStamp = -1) override;
    /// Writes nothing.
    void dimensionChanged(const QPointF &) override {}
    /// Writes the participant's grant as a transient key "grant#<user>".
    void changeGrant(const QString &username, bool allowed) override;
};
