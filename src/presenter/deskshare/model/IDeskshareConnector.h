#pragma once

#include <QString>

/// The desk-share area's link to the local desk-share program, which captures, publishes and shows
/// desktops. Nothing reports back.
class IDeskshareConnector
{
public:
    virtual ~IDeskshareConnector() = default;
    /// Starts publishing this participant's desktop; the publishing side then writes the stream name.
    virtual void publish() = 0;
    /// Shows the named stream in the program's own window.
    virtual void view(const QString &streamName) = 0;
    virtual void stopPublish() = 0;
    virtual void stopView() = 0;
};
