/*
 * Pairs each chat text key with its English and Persian wording, and builds the table from these
 * rows once, on the first call of texts().
 */
#include "chat/lang/IChatLanguage.h"

namespace {

using K = IChatLanguage::Key;

const TextRow<K> kRows[] = {
    {K::SEND_MSG, u"Send", u"ارسال"},
    {K::CHAT, u"Chat", u"گفتگوی متنی"},
    {K::SEND_REFUSED, u"The message was not sent; its text is back in the input.",
     u"پیام فرستاده نشد؛ متن آن در کادر مانده است."},
};

} // namespace

const TextTable &IChatLanguage::texts()
{
    static const TextTable table = TextTable::of<IChatLanguage>("chat", kRows);
    return table;
}
