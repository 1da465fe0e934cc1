#include "presenter/pointer/control/PointerControl.h"

PointerControl::PointerControl(QObject *parent) : FrontController(parent) {}
