#include "playback/control/PlaybackControl.h"

PlaybackControl::PlaybackControl(QObject *parent) : FrontController(parent) {}
