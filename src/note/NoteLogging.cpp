/*
 * Defines the logging category that the note's code writes to.
 */
#include "note/NoteLogging.h"

Q_LOGGING_CATEGORY(lcNote, "ozo.note")
