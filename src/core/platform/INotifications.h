#pragma once

#include <QString>

/// The phone's ongoing notifications by id. A desktop has no place for them: the Linux one only
/// writes a log line; tests install a fake.
class INotifications
{
public:
    virtual ~INotifications() = default;
    /// Shows (or replaces) the ongoing notification id with one action that opens the program.
    virtual void show(const QString &id, const QString &title, const QString &body, const QString &action) = 0;
    virtual void cancel(const QString &id) = 0;
    /// False on a device that cannot show notifications.
    virtual bool isSupported() const = 0;

    static INotifications *instance();
    /// Installs service (not owned); null restores the Linux one.
    static void install(INotifications *service);
};
