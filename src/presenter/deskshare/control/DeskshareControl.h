#pragma once

#include "core/framework/FrontController.h"

/// The desk share's front controller: "view_desk_share" and "stop_deskshare".
class DeskshareControl : public FrontController
{
    Q_OBJECT
public:
    explicit DeskshareControl(QObject *parent = nullptr);
};
