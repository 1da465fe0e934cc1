// Both ends of the RTMP handshake fed arbitrary bytes in slices whose sizes the first byte picks: it
// must never crash, never take more than the handshake is made of, answer only with whole blocks,
// and once done or failed take nothing more.
#include "protocol/rtmp/Handshake.h"

#include <cstdint>
#include <cstdlib>

using ozo::rtmp::Handshake;

namespace {

void run(Handshake::Role role, const char *data, qsizetype size, qsizetype piece)
{
    Handshake h(role);
    h.setClock([] { return quint32(1000); });
    const QByteArray hello = h.start();
    if (hello.size() != (role == Handshake::Role::Client ? 1 + Handshake::kBlockBytes : 0))
        std::abort();
    qsizetype taken = 0;
    for (qsizetype at = 0; at < size; at += piece) {
        const qsizetype n = qMin(piece, size - at);
        const bool ended = h.isDone() || h.hasError();
        QByteArray out;
        const qsizetype used = h.feed(data + at, n, &out);
        if (used < 0 || used > n || (ended && (used != 0 || !out.isEmpty())))
            std::abort();
        // Whole blocks only: S0 S1, S2 or both at once from a server, C2 from a client.
        if (!out.isEmpty() && out.size() != 1 + 2 * Handshake::kBlockBytes &&
            out.size() != 1 + Handshake::kBlockBytes && out.size() != Handshake::kBlockBytes)
            std::abort();
        taken += used;
        if (used < n && !h.isDone() && !h.hasError())
            std::abort(); // bytes left over only once the handshake is over
    }
    if (taken > 1 + 2 * Handshake::kBlockBytes)
        std::abort();
    if (h.hasError() && h.error() == Handshake::Error::None)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype piece = qsizetype(data[0]) * 13 + 1;
    const auto *bytes = reinterpret_cast<const char *>(data + 1);
    run(Handshake::Role::Client, bytes, qsizetype(size - 1), piece);
    run(Handshake::Role::Server, bytes, qsizetype(size - 1), piece);
    return 0;
}
