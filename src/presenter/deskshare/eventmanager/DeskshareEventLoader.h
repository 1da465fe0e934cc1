#pragma once

#include "core/eventmanager/IEventLoader.h"
#include "presenter/deskshare/eventmanager/IDeskshareEventList.h"

class DeskshareModel;

/// Applies the desk-share area's keys to its model, live and in playback; in playback it also
/// hands the replayed stream to the playback clock and raises "seek" and
/// "cursor_location_changed" on it for the playback relay.
class DeskshareEventLoader : public IEventLoader, public IDeskshareEventList
{
public:
    explicit DeskshareEventLoader(DeskshareModel *model) : m_model(model) {}
    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override;
    void connectHandler() override {}
    void reset() override;

    void cursorLocationChanged(const QPointF &location) override;
    void streamNameChanged(const QString &name, double timeStamp = -1) override;
    void dimensionChanged(const QPointF &size) override;
    void changeGrant(const QString &username, bool allowed) override;

    /// "x_y" as a point; a part that is not a number, or a missing second part, is NaN.
    static QPointF parsePoint(const QString &text);

private:
    DeskshareModel *m_model;
};
