/*
 * Passes the text of a "progress" key from the shared object to the model, which does the parsing.
 */
#pragma once

#include "core/eventmanager/IEventLoader.h"
#include "live/progress/eventmanager/IContentProgressEventList.h"

class ContentProgressModel;

/// Applies a conversion progress object's reports to its model.
class ContentProgressEventLoader : public IEventLoader, public IContentProgressEventList
{
public:
    // The model is not owned and must outlive the loader; ContentProgressModel ensures this by
    // owning its loader.
    explicit ContentProgressEventLoader(ContentProgressModel *model) : m_model(model) {}
    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override;
    void connectHandler() override {}
    void reset() override {}
    void changeProgress(const QString &progress) override;

private:
    ContentProgressModel *m_model;
};
