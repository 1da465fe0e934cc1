#pragma once

#include "core/eventmanager/IEventLoader.h"
#include "media/eventmanager/IMediaEventList.h"

#include <functional>

class MediaModel;

/// Applies the media area's keys to its model, one at a time; the teacher claims the media owner
/// when the object first reports.
class MediaEventLoader : public IEventLoader, public IMediaEventList
{
public:
    /// Where recorded stream starts go in playback (user name, stream value, recorded time).
    using StreamStartHook = std::function<void(const QString &username, const QString &value, double timeStamp)>;
    static void installStreamStartHook(StreamStartHook hook);

    explicit MediaEventLoader(MediaModel *model) : m_model(model) {}

    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override;
    void connectHandler() override;
    void reset() override;

    void updateUserStream(const QString &streamName, const QString &username = QString(),
                          double timeStamp = -1) override;
    void changeOwner(const QString &username) override;
    void changeGrant(const QString &username, const QString &permission) override;

private:
    MediaModel *m_model;
};
