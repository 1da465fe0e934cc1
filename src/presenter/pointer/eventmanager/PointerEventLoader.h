#pragma once

#include "core/eventmanager/IEventLoader.h"

class PointerModel;

/// Applies the pointer area's keys to its model.
class PointerEventLoader : public IEventLoader
{
public:
    explicit PointerEventLoader(PointerModel *model) : m_model(model) {}
    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override;
    void connectHandler() override {}
    void reset() override;

private:
    PointerModel *m_model;
};
