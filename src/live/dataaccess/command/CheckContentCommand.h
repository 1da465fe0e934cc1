#pragma once

#include "core/framework/ICommand.h"

#include <QString>

/// Asks the file service whether a document is converted; raises the answer on the whiteboard
/// that asked.
class CheckContentCommand : public ICommand
{
public:
    void execute(Event &event) override;
    /// The converted form's repository path of a document in a mode.
    static QString availabilityPath(const QString &repositoryPath, const QString &fileName, const QString &mode);
};
