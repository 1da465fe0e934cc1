#include "core/alert/IAlertLanguage.h"

namespace {

using K = IAlertLanguage::Key;

const TextRow<K> kRows[] = {
    {K::YES, u"Yes", u"بله"},
    {K::NO, u"No", u"خیر"},
    {K::OK, u"OK", u"تأیید"},
    {K::CANCEL, u"Cancel", u"انصراف"},
};

} // namespace

const TextTable &IAlertLanguage::texts()
{
    static const TextTable table = TextTable::of<IAlertLanguage>("alert", kRows);
    return table;
}
