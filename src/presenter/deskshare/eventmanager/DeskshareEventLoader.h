#pragma once

#include "core/eventmanager/IEventLoader.h"

class DeskshareModel;

/// Applies the deskshare area's keys to its model.
class DeskshareEventLoader : public IEventLoader
{
public:
    explicit DeskshareEventLoader(DeskshareModel *model) : m_model(model) {}
    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override;
    void connectHandler() override {}
    void reset() override;

private:
    DeskshareModel *m_model;
};
