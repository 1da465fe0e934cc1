/*
 * Makes a throwaway CA and server certificate through CertificateMaker and parses the PEM results
 * into Qt's SSL types.
 */
#include "support/CertificateFixture.h"

#include "protocol/rtmp/CertificateMaker.h"

CertificateFixture CertificateFixture::make(const QStringList &subjectAltNames)
{
    CertificateFixture out;
    QString error;
    const auto made =
        ozo::rtmp::CertificateMaker::make({QByteArrayLiteral("quilo tests"), QByteArrayLiteral("quilo test CA"),
                                           QByteArrayLiteral("quilo test server"), subjectAltNames, 7, 7},
                                          &error);
    if (!made) {
        qWarning("cannot make the test certificates: %s", qPrintable(error));
        // Failure is only logged; the caller gets empty members and must check isNull().
        return out;
    }
    out.authority = QSslCertificate(made->authorityPem, QSsl::Pem);
    out.server = QSslCertificate(made->serverPem, QSsl::Pem);
    // The algorithm must match the generated key, or QSslKey comes out null.
    out.serverKey = QSslKey(made->serverKeyPem, QSsl::Ec, QSsl::Pem);
    return out;
}
