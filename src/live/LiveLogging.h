#pragma once

#include <QLoggingCategory>

/// The log categories of server access, each defined once.
Q_DECLARE_LOGGING_CATEGORY(lcConnection)    ///< the media-server connection, its commands and callbacks
Q_DECLARE_LOGGING_CATEGORY(lcNetConnection) ///< the RTMP connection object
Q_DECLARE_LOGGING_CATEGORY(lcRemoteObject)  ///< remote shared objects
Q_DECLARE_LOGGING_CATEGORY(lcLookup)        ///< the media-host lookup
Q_DECLARE_LOGGING_CATEGORY(lcDataAccess)    ///< the remoting services and the start-up chain
