#pragma once

#include <QLoggingCategory>

/// The log categories of session playback, each defined once.
Q_DECLARE_LOGGING_CATEGORY(lcPlaybackUnzip) ///< the package unpacker
Q_DECLARE_LOGGING_CATEGORY(lcPlaybackLoad)  ///< the sources, the module loaders and the load
