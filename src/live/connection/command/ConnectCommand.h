#pragma once

#include "core/framework/ICommand.h"

#include <QString>
#include <functional>

class MediaConnectionDelegate;

/// Looks up the media host of the current session and connects to it.
class ConnectCommand : public ICommand
{
public:
    void execute(Event &event) override;
    /// Looks up the media host of the current session, sets it on the model and hands the
    /// media-server address to connect to; a configuration without the application sets -10.
    static void lookUpAndConnect(std::function<void(MediaConnectionDelegate *delegate, const QString &uri)> connect);
};
