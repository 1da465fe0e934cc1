#pragma once

#include "core/framework/ICommand.h"

/// Writes the editing participant's note into the note's shared object.
class NoteChangedCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
