#pragma once

#include "core/framework/ICommand.h"

/// Takes a reported note into the model, reduced to the markup the editor keeps: the note comes
/// from any participant or from a recording.
class ReceiveNoteCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
