#pragma once

#include "core/eventmanager/IEventLoader.h"
#include "presenter/whiteboard/page/eventmanager/IWhiteboardPageEventList.h"

class WhiteboardPageModel;

/// Rebuilds each reported shape by its type and registers it with the page; records of no known
/// type or with garbage values are dropped.
class WhiteboardPageEventLoader : public IEventLoader, public IWhiteboardPageEventList
{
public:
    explicit WhiteboardPageEventLoader(WhiteboardPageModel *model) : m_model(model) {}
    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override;
    void connectHandler() override {}
    void reset() override;

    void shapesChanged(double panel, double page, const std::shared_ptr<WhiteboardShape> &shape) override;

private:
    WhiteboardPageModel *m_model;
};
