#pragma once

#include "core/framework/FrontController.h"

/// The whiteboard page's front controller; its command writes shapes.
class WhiteboardPageControl : public FrontController
{
    Q_OBJECT
public:
    explicit WhiteboardPageControl(QObject *parent = nullptr);
};
