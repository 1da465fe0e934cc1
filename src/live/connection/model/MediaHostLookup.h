#pragma once

#include <QString>
#include <functional>

/// Asks the web server which media host serves a class session: GET https://<web host>/getms/get?<session>.
class MediaHostLookup
{
public:
    /// How long the lookup may go without a byte arriving before the web host is used instead.
    static constexpr int kTimeoutMs = 20000;

    /// Calls done once with the host to use: the answer when it is a host name or address with an
    /// optional port, otherwise (or when the request fails) the web server's own host.
    static void lookup(const QString &webHost, const QString &sessionName,
                       std::function<void(const QString &host)> done);
    /// The trimmed answer when it names a host (optionally with a port), else empty.
    static QString validHost(const QString &answer);
    using Resolver = std::function<void(const QString &webHost, const QString &sessionName,
                                        std::function<void(const QString &host)> done)>;
    /// Replaces the HTTP lookup (tests answer at once); empty goes back to HTTP.
    static void setResolver(Resolver resolver);
    /// Replaces kTimeoutMs (tests wait less); 0 goes back to it.
    static void setTimeoutOverride(int timeoutMs);

    /// The lookup address, with the session name percent-encoded.
    static QString lookupUrl(const QString &webHost, const QString &sessionName);
};
