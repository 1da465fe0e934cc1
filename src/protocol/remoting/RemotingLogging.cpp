#include "protocol/remoting/RemotingLogging.h"

namespace ozo::remoting {

// Calls and their failures only; parameters and answers are never logged, since they carry user
// records.
Q_LOGGING_CATEGORY(lcRemoting, "ozo.live.remoting", QtInfoMsg)

} // namespace ozo::remoting
