#pragma once

#include <QLoggingCategory>

/// The log categories of the application shell, each defined once.
Q_DECLARE_LOGGING_CATEGORY(lcShell)         ///< session-wide commands
Q_DECLARE_LOGGING_CATEGORY(lcShellView)     ///< the shell's panels and windows
Q_DECLARE_LOGGING_CATEGORY(lcLayout)        ///< the layouts
Q_DECLARE_LOGGING_CATEGORY(lcConfiguration) ///< the configuration fetch
Q_DECLARE_LOGGING_CATEGORY(lcWebApp)        ///< the web edition's main class
