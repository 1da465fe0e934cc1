#pragma once

#include "core/eventmanager/IEventLoader.h"
#include "presenter/whiteboard/eventmanager/IWhiteboardEventList.h"

class WhiteboardModel;

/// Applies a whiteboard tab's reported keys to the tab; garbage values are dropped.
class WhiteboardEventLoader : public IEventLoader, public IWhiteboardEventList
{
public:
    explicit WhiteboardEventLoader(WhiteboardModel *model) : m_model(model) {}
    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override;
    void connectHandler() override {}
    void reset() override;

    void visibleAreaChanged(double panel, const VisibleArea &area) override;
    void pageStepChanged(double panel, double page, double step = -1) override;

private:
    WhiteboardModel *m_model;
};
