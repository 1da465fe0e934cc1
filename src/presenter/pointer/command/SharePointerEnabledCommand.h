#pragma once

#include "core/framework/ICommand.h"

/// Writes whether a holder shares his pointer, once the pointer area has its writer.
class SharePointerEnabledCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
