#include "presenter/deskshare/control/DeskshareControl.h"

DeskshareControl::DeskshareControl(QObject *parent) : FrontController(parent) {}
