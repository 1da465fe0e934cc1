#pragma once

#include "core/framework/FrontController.h"

/// The session-wide front controller: the configuration fetch, the layout change and the
/// desktop-edition launch.
class GlobalControl : public FrontController
{
    Q_OBJECT
public:
    explicit GlobalControl(QObject *parent = nullptr);
};
