#pragma once

#include "core/eventmanager/IEventLoader.h"

class PresenterModel;

/// Applies the presenter area's keys to its model.
class PresenterEventLoader : public IEventLoader
{
public:
    explicit PresenterEventLoader(PresenterModel *model) : m_model(model) {}
    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override;
    void connectHandler() override {}
    void reset() override;

private:
    PresenterModel *m_model;
};
