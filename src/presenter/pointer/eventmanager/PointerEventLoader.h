#pragma once

#include "core/eventmanager/IEventLoader.h"
#include "presenter/pointer/eventmanager/IPointerEventList.h"

class PointerModel;

/// Applies the pointer's reported keys to its model.
class PointerEventLoader : public IEventLoader, public IPointerEventList
{
public:
    explicit PointerEventLoader(PointerModel *model) : m_model(model) {}
    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override;
    void connectHandler() override {}
    void reset() override;

    void pointerMoved(const OzoPoint &point) override;
    void changePointerStatus(bool enabled) override;

private:
    PointerModel *m_model;
};
