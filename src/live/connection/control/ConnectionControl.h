#pragma once

#include "core/framework/FrontController.h"

/// The connection's front controller.
class ConnectionControl : public FrontController
{
    Q_OBJECT
public:
    explicit ConnectionControl(QObject *parent = nullptr);
};
