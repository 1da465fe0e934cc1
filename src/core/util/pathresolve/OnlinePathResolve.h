#pragma once

#include "core/util/pathresolve/IPathResolve.h"

/// Locations on the web server: the content repository live, the online recording in playback.
class OnlinePathResolve : public IPathResolve
{
public:
    static OnlinePathResolve *getInstance();
    QString resolvePath(const QString &folder, const QString &fileName) const override;
};
