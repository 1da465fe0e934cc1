// Feeds arbitrary bytes to the XML tree decoder: it must end, within its bounds, without a crash.
#include "core/util/XmlTree.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    XmlTree::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &error);
    return 0;
}
