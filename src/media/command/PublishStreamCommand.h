#pragma once

#include "core/framework/ICommand.h"

#include <QString>

/// On "publish_stream": publishes the own microphone, or camera and microphone, under a new stream
/// name; the stream is announced with "allowStream" once publishing has started.
class PublishStreamCommand : public ICommand
{
public:
    void execute(Event &event) override;

    /// The largest random number of a stream name, plus one.
    static constexpr double RANDOM_RANGE = 4294967295.0;
    /// "kind#session#user#number" without the kind: session name, "#", user name, "#", a number
    /// drawn from [0, 4294967294].
    static QString nameTail(const QString &sessionName, const QString &username, double randomUnit);
};
