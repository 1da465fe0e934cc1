#include "presenter/control/PresenterControl.h"

PresenterControl::PresenterControl(QObject *parent) : FrontController(parent) {}
