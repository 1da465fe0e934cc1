#pragma once

#include "core/framework/FrontController.h"

/// The presenter area's front controller; its commands come with the presenter tabs.
class PresenterControl : public FrontController
{
    Q_OBJECT
public:
    explicit PresenterControl(QObject *parent = nullptr);
};
