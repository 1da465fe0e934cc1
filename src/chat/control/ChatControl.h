#pragma once

#include "core/framework/FrontController.h"

/// The chat's front controller; its commands come with the chat.
class ChatControl : public FrontController
{
    Q_OBJECT
public:
    explicit ChatControl(QObject *parent = nullptr);
};
