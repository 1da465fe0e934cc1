#pragma once

#include <QString>

#include <functional>

/// The phone's run-time permissions: ask the state of one by name, request one with a later answer.
/// On Linux every permission counts as granted; tests install a fake.
class IPermissions
{
public:
    using Answer = std::function<void(bool granted)>;
    virtual ~IPermissions() = default;
    virtual bool isGranted(const QString &name) = 0;
    /// Asks the user; answer runs later on the event loop.
    virtual void request(const QString &name, Answer answer) = 0;

    /// The installed service, or the Linux one.
    static IPermissions *instance();
    /// Installs service (not owned); null restores the Linux one.
    static void install(IPermissions *service);
};
