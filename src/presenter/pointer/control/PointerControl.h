#pragma once

#include "core/framework/FrontController.h"

/// The shared pointer's front controller: pointer moves and pointer sharing on or off.
class PointerControl : public FrontController
{
    Q_OBJECT
public:
    explicit PointerControl(QObject *parent = nullptr);
};
