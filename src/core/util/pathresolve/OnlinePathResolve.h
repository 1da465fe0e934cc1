#pragma once

#include "core/util/AreaSingleton.h"

#include "core/util/pathresolve/IPathResolve.h"

/// Locations on the web server: the content repository live, the online recording in playback.
class OnlinePathResolve : public IPathResolve, public AreaSingleton<OnlinePathResolve>
{
public:
    using AreaSingleton::getInstance;
    QString resolvePath(const QString &folder, const QString &fileName) const override;

private:
    friend class AreaSingleton<OnlinePathResolve>;
};
