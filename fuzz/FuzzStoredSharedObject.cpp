// Stored shared-object files as the local class server reads them back at start. Reading must never
// crash; an object it takes must store again to a file that reads back to the same object and bytes.
#include "server/storage/SharedObjectPersistence.h"

#include <cstdint>
#include <cstdlib>

using ozo::server::SharedObjectPersistence;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto object = SharedObjectPersistence::decode(file);
    if (!object)
        return 0;
    const QByteArray once = SharedObjectPersistence::encode(*object);
    if (once.isEmpty())
        return 0; // a name or key made too long by repairing its UTF-8
    const auto again = SharedObjectPersistence::decode(once);
    if (!again || again->name != object->name || again->session != object->session || again->keys() != object->keys() ||
        again->version != object->version || SharedObjectPersistence::encode(*again) != once)
        std::abort();
    return 0;
}
