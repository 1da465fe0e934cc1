#include "server/common/ServerLogging.h"

namespace ozo::server {

Q_LOGGING_CATEGORY(lcServer, "ozo.server", QtInfoMsg)
Q_LOGGING_CATEGORY(lcServerRtmp, "ozo.server.rtmp", QtInfoMsg)
Q_LOGGING_CATEGORY(lcServerSo, "ozo.server.so", QtInfoMsg)
Q_LOGGING_CATEGORY(lcServerStream, "ozo.server.stream", QtInfoMsg)
Q_LOGGING_CATEGORY(lcServerRtmpt, "ozo.server.rtmpt", QtInfoMsg)
Q_LOGGING_CATEGORY(lcServerTls, "ozo.server.tls", QtInfoMsg)
Q_LOGGING_CATEGORY(lcServerWeb, "ozo.server.web", QtInfoMsg)

} // namespace ozo::server
