#pragma once

#include "core/framework/CommandEvent.h"

/// A note reported by the shared object or a recording; a null note is a deleted key.
class ReceiveNoteEvent : public CommandEvent
{
public:
    static inline const QString RECEIVE_NOTE = QStringLiteral("RECEIVE_NOTE");
    explicit ReceiveNoteEvent(const QString &note) : CommandEvent(RECEIVE_NOTE), note(note) {}
    QString note;
};
