#include "presenter/whiteboard/control/WhiteboardControl.h"

WhiteboardControl::WhiteboardControl(QObject *parent) : FrontController(parent) {}
