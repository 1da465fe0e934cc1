/*
 * Supplies the English wording of the note's title.
 */
#include "note/lang/EnglishNote.h"

QString EnglishNote::NOTE() const
{
    return QStringLiteral("Note");
}
