#pragma once

#include "core/framework/ICommand.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <optional>

class File;

/// Lists a content folder through the file service into the presenter area's content files.
class GetFileListCommand : public ICommand
{
public:
    void execute(Event &event) override;
    /// The answer's records kept by the extension list: each record once for every entry that
    /// equals its extension exactly, in the answer's order; every record without a list.
    static QList<File *> filter(const QVariantList &records, const std::optional<QStringList> &extensions);
};
