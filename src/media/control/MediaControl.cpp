#include "media/control/MediaControl.h"

MediaControl::MediaControl(QObject *parent) : FrontController(parent) {}
