// The Cookie header as the web side reads the session token from it. It must never crash, and a
// token it finds is the value of the session cookie, whole and trimmed.
#include "server/web/WebSessionStore.h"

#include <cstdint>
#include <cstdlib>

using ozo::server::WebSessionStore;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray header(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray token = WebSessionStore::tokenFromCookieHeader(header);
    if (token.contains(';') || token != token.trimmed() || (!token.isEmpty() && !header.contains(token)))
        std::abort();
    return 0;
}
