#pragma once

#include "core/framework/FrontController.h"

/// The presenter area's front controller: a tab's content, closing a tab, the current tab.
class PresenterControl : public FrontController
{
    Q_OBJECT
public:
    explicit PresenterControl(QObject *parent = nullptr);
};
