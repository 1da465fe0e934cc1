#include "presenter/whiteboard/page/control/WhiteboardPageControl.h"

WhiteboardPageControl::WhiteboardPageControl(QObject *parent) : FrontController(parent) {}
