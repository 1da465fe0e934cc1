#pragma once

#include "core/framework/FrontController.h"

/// The playback front controller; its commands come with session playback.
class PlaybackControl : public FrontController
{
    Q_OBJECT
public:
    explicit PlaybackControl(QObject *parent = nullptr);
};
