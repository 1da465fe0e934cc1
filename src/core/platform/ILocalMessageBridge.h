#pragma once

#include <QString>

/// The link to a program of this machine (the local desk-share program): messages of a type text
/// and a data text, sent without an answer. Sending works the same whether anyone listens or not.
class ILocalMessageBridge
{
public:
    virtual ~ILocalMessageBridge() = default;
    /// Hands one message to the link; an empty data text is a message without data.
    virtual void send(const QString &type, const QString &data = {}) = 0;

    /// The installed link (not owned), none until a shell or a test installs one.
    static void install(ILocalMessageBridge *bridge);
    static ILocalMessageBridge *current();
};
