#pragma once

#include <openssl/crypto.h>

namespace ozo::server {

/// Frees the calling thread's OpenSSL state (its error queue above all) when it leaves scope, for
/// work that uses OpenSSL on a pool thread. OpenSSL frees that state as the thread ends, but a pool
/// stops waiting for its threads before they have quite ended, so at the server's exit a thread's
/// state may be left behind; freed at the end of each piece of work, it never is. The next piece of
/// work on the thread makes it again.
class OpenSslThreadScope
{
public:
    OpenSslThreadScope() = default;
    OpenSslThreadScope(const OpenSslThreadScope &) = delete;
    OpenSslThreadScope &operator=(const OpenSslThreadScope &) = delete;
    ~OpenSslThreadScope() { OPENSSL_thread_stop(); }
};

} // namespace ozo::server
