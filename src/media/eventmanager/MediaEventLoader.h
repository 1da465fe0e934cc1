#pragma once

#include "core/eventmanager/IEventLoader.h"

class MediaModel;

/// Applies the media area's keys to its model.
class MediaEventLoader : public IEventLoader
{
public:
    explicit MediaEventLoader(MediaModel *model) : m_model(model) {}
    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override;
    void connectHandler() override {}
    void reset() override;

private:
    MediaModel *m_model;
};
