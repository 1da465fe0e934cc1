#pragma once

#include "core/framework/FrontController.h"

/// The attendee list's front controller; its commands come with the attendee list.
class AttendanceControl : public FrontController
{
    Q_OBJECT
public:
    explicit AttendanceControl(QObject *parent = nullptr);
};
