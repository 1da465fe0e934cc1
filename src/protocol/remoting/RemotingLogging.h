/*
 * Declares the log category the remoting sources share.
 */
#pragma once

#include <QLoggingCategory>

namespace ozo::remoting {

Q_DECLARE_LOGGING_CATEGORY(lcRemoting)

} // namespace ozo::remoting
