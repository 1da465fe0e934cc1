#pragma once

#include "core/framework/FrontController.h"

/// The whiteboard's front controller; its commands come with the whiteboard.
class WhiteboardControl : public FrontController
{
    Q_OBJECT
public:
    explicit WhiteboardControl(QObject *parent = nullptr);
};
