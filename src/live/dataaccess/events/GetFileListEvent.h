#pragma once

#include "core/framework/CommandEvent.h"

#include <QStringList>
#include <optional>

/// Lists a content folder into the presenter area's content files.
class GetFileListEvent : public CommandEvent
{
public:
    static inline const QString GET_FILE_LIST = QStringLiteral("GET_FILE_LIST");
    GetFileListEvent(const QString &path, std::optional<QStringList> extensions)
        : CommandEvent(GET_FILE_LIST), path(path), extensions(std::move(extensions))
    {
    }
    QString path;
    /// Extensions without the dot that the listing keeps; none keeps every entry.
    std::optional<QStringList> extensions;
};
