#pragma once

#include "core/framework/CommandEvent.h"

/// An editing participant's note, to be shared.
class NoteChangedEvent : public CommandEvent
{
public:
    static inline const QString NOTE_CHANGED = QStringLiteral("NOTE_CHANGED");
    explicit NoteChangedEvent(const QString &note) : CommandEvent(NOTE_CHANGED), note(note) {}
    QString note;
};
