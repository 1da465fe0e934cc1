#pragma once

#include <QLoggingCategory>

/// The log categories of the core, each defined once.
Q_DECLARE_LOGGING_CATEGORY(lcGlobal)          ///< the session-wide area, its loader and writer
Q_DECLARE_LOGGING_CATEGORY(lcAlert)           ///< the message box
Q_DECLARE_LOGGING_CATEGORY(lcFrontController) ///< front controllers and commands
Q_DECLARE_LOGGING_CATEGORY(lcPath)            ///< path resolvers
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)        ///< the platform seams
Q_DECLARE_LOGGING_CATEGORY(lcShared)          ///< the shared-state manager
Q_DECLARE_LOGGING_CATEGORY(lcSingletons)      ///< the singleton registry
Q_DECLARE_LOGGING_CATEGORY(lcTls)             ///< extra certificate authorities
Q_DECLARE_LOGGING_CATEGORY(lcViewFactory)     ///< views made for models
