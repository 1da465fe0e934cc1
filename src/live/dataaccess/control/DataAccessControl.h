#pragma once

#include "core/framework/FrontController.h"

/// The data-access front controller: the start-up chain, the content files and ending the class.
class DataAccessControl : public FrontController
{
    Q_OBJECT
public:
    explicit DataAccessControl(QObject *parent = nullptr);
};
