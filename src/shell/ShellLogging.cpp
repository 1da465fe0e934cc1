#include "shell/ShellLogging.h"

Q_LOGGING_CATEGORY(lcShell, "ozo.shell")
Q_LOGGING_CATEGORY(lcShellView, "ozo.shell.view")
Q_LOGGING_CATEGORY(lcLayout, "ozo.shell.layout")
Q_LOGGING_CATEGORY(lcConfiguration, "ozo.shell.configuration")
Q_LOGGING_CATEGORY(lcWebApp, "ozo.shell.web")
