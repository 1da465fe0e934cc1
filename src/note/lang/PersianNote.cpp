/*
 * Supplies the Persian wording of the note's title.
 */
#include "note/lang/PersianNote.h"

QString PersianNote::NOTE() const
{
    return QStringLiteral("یادداشت");
}
