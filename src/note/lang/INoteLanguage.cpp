/*
 * Keeps the note's texts as rows of key, English and Persian, in one table.
 */
#include "note/lang/INoteLanguage.h"

namespace {

using K = INoteLanguage::Key;

const TextRow<K> kRows[] = {
    {K::NOTE, u"Note", u"یادداشت"},
};

} // namespace

const TextTable &INoteLanguage::texts()
{
    static const TextTable table = TextTable::of<INoteLanguage>("note", kRows);
    return table;
}
