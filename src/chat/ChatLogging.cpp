/*
 * Defines the logging category the chat code writes its messages to.
 */
#include "chat/ChatLogging.h"

Q_LOGGING_CATEGORY(lcChat, "ozo.chat")
