#pragma once

#include "core/framework/FrontController.h"

/// The shared pointer's front controller; its commands come with the pointer.
class PointerControl : public FrontController
{
    Q_OBJECT
public:
    explicit PointerControl(QObject *parent = nullptr);
};
