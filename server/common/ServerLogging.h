#pragma once

#include <QLoggingCategory>

namespace ozo::server {

Q_DECLARE_LOGGING_CATEGORY(lcServer)       ///< start-up, listeners, class sessions
Q_DECLARE_LOGGING_CATEGORY(lcServerRtmp)   ///< connections, connect decisions, calls
Q_DECLARE_LOGGING_CATEGORY(lcServerSo)     ///< shared objects: uses, writes, refusals
Q_DECLARE_LOGGING_CATEGORY(lcServerStream) ///< publishing, playing, recording
Q_DECLARE_LOGGING_CATEGORY(lcServerRtmpt)  ///< the HTTP tunnel
Q_DECLARE_LOGGING_CATEGORY(lcServerTls)    ///< the development certificates
Q_DECLARE_LOGGING_CATEGORY(lcServerWeb)    ///< the web side: pages, lookups, the gateway, the repository

} // namespace ozo::server
