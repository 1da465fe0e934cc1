#pragma once

#include "core/eventmanager/IEventLoader.h"
#include "core/eventmanager/IGlobalEventList.h"

class GlobalModel;

/// Applies the global area's keys: owners to the owner map, the layout key to the layout.
class GlobalEventLoader : public IEventLoader, public IGlobalEventList
{
public:
    explicit GlobalEventLoader(GlobalModel *model);

    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override;
    void connectHandler() override;
    void reset() override;

    void changeSessionOwner(const QString &userName, bool grant = true) override;
    void changeLayout(const QString &layoutName) override;

private:
    GlobalModel *m_model;
};
