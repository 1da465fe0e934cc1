#pragma once

#include <QString>

/// The source of recorded events from an unpacked saved-session package. Its folder, shared by all
/// instances, is the base of every offline location.
class OfflinePlaybackFactory
{
public:
    static QString baseFile();
    static void setBaseFile(const QString &folder);
};
