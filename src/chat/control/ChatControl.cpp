#include "chat/control/ChatControl.h"

ChatControl::ChatControl(QObject *parent) : FrontController(parent) {}
