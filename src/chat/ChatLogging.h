#pragma once

#include <QLoggingCategory>

/// The log of the chat.
Q_DECLARE_LOGGING_CATEGORY(lcChat)
