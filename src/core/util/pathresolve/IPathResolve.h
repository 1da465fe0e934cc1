#pragma once

#include <QString>

/// Gives the location (an address or a local path) of a session resource by folder and file name.
class IPathResolve
{
public:
    virtual ~IPathResolve() = default;
    /// An empty text when the name cannot be resolved safely.
    virtual QString resolvePath(const QString &folder, const QString &fileName) const = 0;
};
