#pragma once

#include <QString>

class IPathResolve;

/// Hands out the path resolver of the current mode and names the session folders.
class PathResolverFactory
{
public:
    static inline const QString MEDIA = QStringLiteral("/media/");
    static inline const QString SIMPLE_CONTENT = QStringLiteral("/converted_simple/");
    static inline const QString ANIMATED_CONTENT = QStringLiteral("/converted_animated/");
    static inline const QString EVENTS = QStringLiteral("/events/");
    static inline const QString ROOT = QStringLiteral("/");

    /// Live: the online resolver. Playback: the offline one for a package, else the online one.
    static IPathResolve *getPathResolve();

    /// Percent-encodes each "/"-separated segment of a name that goes into an address.
    static QString encodeSegments(const QString &path);
};
