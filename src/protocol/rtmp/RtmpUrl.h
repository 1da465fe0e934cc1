#pragma once

#include <QString>

#include <optional>

namespace ozo::rtmp {

/// An address `scheme://host[:port]/app[/instance]` split into what the connection needs.
struct RtmpUrl
{
    QString scheme; ///< "rtmp", "rtmps" or "rtmpt"
    QString host;
    quint16 port = 0; ///< the scheme's default when the address names none
    bool explicitPort = false;
    QString app;      ///< the first path segment
    QString instance; ///< the rest of the path, "" when none

    /// The connect command's "app": app, then "/" and the instance when there is one.
    QString appPath() const;
    /// The connect command's "tcUrl".
    QString tcUrl() const;

    static quint16 defaultPort(const QString &scheme);
    /// Nothing for another scheme, a missing host or a missing application name.
    static std::optional<RtmpUrl> parse(const QString &text);
};

} // namespace ozo::rtmp
