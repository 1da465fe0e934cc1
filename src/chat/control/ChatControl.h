#pragma once

#include "core/framework/FrontController.h"

/// The chat's front controller: "SEND_MESSAGE" runs NewMessageCommand.
class ChatControl : public FrontController
{
    Q_OBJECT
public:
    explicit ChatControl(QObject *parent = nullptr);
};
