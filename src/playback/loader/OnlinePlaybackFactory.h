#pragma once

#include <QString>

/// The source of recorded events over HTTP. Holds the base address of every online-playback
/// location, taken from the configuration's repository path on first use.
class OnlinePlaybackFactory
{
public:
    static QString baseURL();
    static void setBaseURL(const QString &url);
};
