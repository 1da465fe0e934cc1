#pragma once

#include <QLoggingCategory>

/// The log of the shared note.
Q_DECLARE_LOGGING_CATEGORY(lcNote)
