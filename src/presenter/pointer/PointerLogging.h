#pragma once

#include <QLoggingCategory>

/// The log of the shared pointer.
Q_DECLARE_LOGGING_CATEGORY(lcPointer)
