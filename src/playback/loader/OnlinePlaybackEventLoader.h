#pragma once

#include "playback/loader/BasePlaybackModuleLoader.h"

#include <QPointer>

class QNetworkReply;

/// Fetches the area's recorded event file from the content repository; the clock stays held by
/// it until the file has arrived or failed.
class OnlinePlaybackEventLoader : public BasePlaybackModuleLoader
{
    Q_OBJECT
public:
    using BasePlaybackModuleLoader::BasePlaybackModuleLoader;
    ~OnlinePlaybackEventLoader() override;
    void start();

private:
    QPointer<QNetworkReply> m_reply;
};
