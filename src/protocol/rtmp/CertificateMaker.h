#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace ozo::rtmp {

/// Makes a certificate authority and a server certificate it signed, in memory with OpenSSL (P-256
/// keys, SHA-256 signatures), for development servers and the tests of RTMPS and HTTPS. The CA's
/// private key is dropped once the server certificate is signed.
class CertificateMaker
{
public:
    struct Request
    {
        QByteArray organisation;
        QByteArray authorityName;    ///< the CA's common name
        QByteArray serverName;       ///< the server certificate's common name
        QStringList subjectAltNames; ///< as OpenSSL writes them: "DNS:localhost", "IP:127.0.0.1"
        int authorityValidDays = 0;
        int serverValidDays = 0;
    };

    /// The PEM texts of one set.
    struct Made
    {
        QByteArray authorityPem;
        QByteArray serverPem;
        QByteArray serverKeyPem;
    };

    /// A new set, or nothing (with why).
    static std::optional<Made> make(const Request &request, QString *error);
};

} // namespace ozo::rtmp
