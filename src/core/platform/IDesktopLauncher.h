#pragma once

#include <QString>
#include <QStringList>
#include <functional>

/// The launcher of the installed desktop edition, as the web edition sees it. This client runs no
/// downloaded launcher code: the shell installs a local implementation.
class IDesktopLauncher
{
public:
    virtual ~IDesktopLauncher() = default;
    /// "installed" when the desktop edition can be started, otherwise another word.
    virtual QString status() const = 0;
    /// Asks for the installed version of an application; the answer comes through the callback.
    virtual void getApplicationVersion(const QString &appId, const QString &publisherId,
                                       std::function<void(const QString &version)> callback) = 0;
    /// Starts an installed application with argument texts.
    virtual void launchApplication(const QString &appId, const QString &publisherId, const QStringList &arguments) = 0;

    static void install(IDesktopLauncher *launcher);
    static IDesktopLauncher *current();
};
