#pragma once

#include "core/framework/FrontController.h"

/// The desk share's front controller; its commands come with the desk-share area.
class DeskshareControl : public FrontController
{
    Q_OBJECT
public:
    explicit DeskshareControl(QObject *parent = nullptr);
};
