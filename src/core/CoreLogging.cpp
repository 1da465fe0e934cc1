/*
 * Defines the core's log categories under the common prefix "ozo.core.", so that one filter rule,
 * "ozo.core.*", reaches them all.
 */
#include "core/CoreLogging.h"

Q_LOGGING_CATEGORY(lcGlobal, "ozo.core.global")
Q_LOGGING_CATEGORY(lcAlert, "ozo.core.alert")
Q_LOGGING_CATEGORY(lcFrontController, "ozo.core.control")
Q_LOGGING_CATEGORY(lcPath, "ozo.core.path")
Q_LOGGING_CATEGORY(lcPlatform, "ozo.core.platform")
Q_LOGGING_CATEGORY(lcShared, "ozo.core.shared")
Q_LOGGING_CATEGORY(lcSingletons, "ozo.core.singletons")
Q_LOGGING_CATEGORY(lcTls, "ozo.core.tls")
Q_LOGGING_CATEGORY(lcViewFactory, "ozo.core.view")
