#pragma once

#include <QString>

/// The names from a recording that become parts of paths and addresses (the session name, a
/// stream name): a name is taken only when it is one plain path segment.
class PlaybackNames
{
public:
    /// False for an empty name and for one holding "/", "\", "..", NUL or another control
    /// character.
    static bool isSafeSegment(const QString &name);
    /// True when path, with its links resolved, is folder or lies under it; false when either
    /// does not exist.
    static bool isInside(const QString &path, const QString &folder);
};
