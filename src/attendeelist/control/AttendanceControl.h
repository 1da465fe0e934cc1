#pragma once

#include "core/framework/FrontController.h"

/// The attendee list's front controller: "USER_STATUS_CHANGE" runs UserStatusChangeCommand.
class AttendanceControl : public FrontController
{
    Q_OBJECT
public:
    explicit AttendanceControl(QObject *parent = nullptr);
};
