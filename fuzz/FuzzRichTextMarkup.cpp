// Feeds arbitrary text to the note's markup import: it must end without a crash, and what it keeps
// must come back unchanged through a second pass.
#include "widget/model/RichTextMarkup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString markup = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString once = RichTextMarkup::sanitize(markup);
    if (!once.isEmpty() && RichTextMarkup::sanitize(once) != once)
        std::abort();
    return 0;
}
