#pragma once

#include "core/framework/FrontController.h"

/// The media area's front controller; its commands come with the media area.
class MediaControl : public FrontController
{
    Q_OBJECT
public:
    explicit MediaControl(QObject *parent = nullptr);
};
