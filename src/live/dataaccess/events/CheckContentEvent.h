#pragma once

#include "core/framework/CommandEvent.h"
#include "core/framework/EventDispatcher.h"

#include <QPointer>

/// Asks whether a document of the content folder is converted in a mode; the answer is raised on
/// the whiteboard that asked.
class CheckContentEvent : public CommandEvent
{
public:
    static inline const QString CHECK_FILE = QStringLiteral("check_file");
    CheckContentEvent(const QString &filename, const QString &convertMode, EventDispatcher *whiteboard)
        : CommandEvent(CHECK_FILE), filename(filename), convertMode(convertMode), whiteboard(whiteboard)
    {
    }
    QString filename;
    QString convertMode;
    /// The whiteboard the answer is for; the answer is dropped when it is gone.
    QPointer<EventDispatcher> whiteboard;
};
