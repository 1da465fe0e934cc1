#pragma once

#include <QHostAddress>
#include <QList>
#include <QSslConfiguration>
#include <QString>

#include <optional>

namespace ozo::server {

/// The development certificates of rtmps (and later https): a CA and a server certificate it
/// signed for localhost, the loopback addresses and the listening address, made with OpenSSL on
/// first start and kept in the data folder as ca.pem, server.pem and server.key. Clients are given
/// ca.pem to trust. The CA's private key is never stored: when the set no longer fits (expired, or
/// a new listening address) a new set is made, and clients must take the new ca.pem.
class DevCertificates
{
public:
    static constexpr int kCaValidDays = 3650;
    static constexpr int kServerValidDays = 825;

    static QString caFile(const QString &folder);
    static QString certificateFile(const QString &folder);
    static QString keyFile(const QString &folder);

    /// Keeps a fitting set or makes a new one; the server's TLS configuration, or nothing (with why).
    static std::optional<QSslConfiguration> ensure(const QString &folder, const QHostAddress &listenAddress,
                                                   QString *error);

private:
    static bool fits(const QString &folder, const QList<QHostAddress> &addresses);
    static bool make(const QString &folder, const QList<QHostAddress> &addresses, QString *error);
};

} // namespace ozo::server
