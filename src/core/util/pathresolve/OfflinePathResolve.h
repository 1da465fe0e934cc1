#pragma once

#include "core/util/AreaSingleton.h"

#include "core/util/pathresolve/IPathResolve.h"

/// Local paths inside the folder a saved-session package was unpacked into.
class OfflinePathResolve : public IPathResolve, public AreaSingleton<OfflinePathResolve>
{
public:
    using AreaSingleton::getInstance;
    /// Refuses absolute names and ".." steps, so a location never leaves the unpacked folder.
    QString resolvePath(const QString &folder, const QString &fileName) const override;

private:
    friend class AreaSingleton<OfflinePathResolve>;
};
