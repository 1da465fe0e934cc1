#pragma once

#include "core/framework/FrontController.h"

/// The whiteboard's front controller; its commands: the visible area, the page and step, the tool.
class WhiteboardControl : public FrontController
{
    Q_OBJECT
public:
    explicit WhiteboardControl(QObject *parent = nullptr);
};
