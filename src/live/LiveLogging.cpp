#include "live/LiveLogging.h"

Q_LOGGING_CATEGORY(lcConnection, "ozo.live.connection")
Q_LOGGING_CATEGORY(lcNetConnection, "ozo.live.connection.net")
Q_LOGGING_CATEGORY(lcRemoteObject, "ozo.live.connection.so")
Q_LOGGING_CATEGORY(lcLookup, "ozo.live.lookup")
Q_LOGGING_CATEGORY(lcDataAccess, "ozo.live.dataaccess")
