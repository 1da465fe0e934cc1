#include "shell/command/LaunchDesktopCommand.h"

#include "core/model/GlobalModel.h"
#include "core/platform/IDesktopLauncher.h"
#include "shell/ShellLogging.h"
#include "shell/crypto/LaunchCipher.h"

void LaunchDesktopCommand::execute(Event &)
{
    GlobalModel *global = GlobalModel::getInstance();
    IDesktopLauncher *launcher = global->airLoader();
    if (!launcher || launcher->status() != QLatin1String("installed"))
        return;
    if (!global->currentUser() || !global->session())
        return;
    const QString key = LaunchCipher::launchKeySetting();
    if (key.isEmpty()) {
        qCWarning(lcShell) << "no launch key configured (setting desktop/launchKey)";
        return;
    }
    const QStringList arguments{LaunchCipher::encipher(QString(), key),
                                LaunchCipher::encipher(global->currentUser()->username(), key),
                                LaunchCipher::encipher(QString::number(qint64(global->session()->id())), key)};
    for (const QString &a : arguments) {
        if (a.isEmpty()) {
            qCWarning(lcShell) << "the launch key is not a valid AES key in hexadecimal digits";
            return;
        }
    }
    launcher->launchApplication(QStringLiteral("OzoDesktop"), QString(), arguments);
}
