#include "playback/lang/IPlaybackLanguage.h"

namespace {

using K = IPlaybackLanguage::Key;

const TextRow<K> kRows[] = {
    {K::LOAD_FAILED, u"The recorded session could not be loaded.",
     u"بارگذاری جلسهٔ ضبط‌شده ممکن نشد."},
};

} // namespace

const TextTable &IPlaybackLanguage::texts()
{
    static const TextTable table = TextTable::of<IPlaybackLanguage>("playback", kRows);
    return table;
}
