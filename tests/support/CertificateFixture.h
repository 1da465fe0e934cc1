#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>

/// A certificate authority made for one test run, and a server certificate it signed.
struct CertificateFixture
{
    QSslCertificate authority;
    QSslCertificate server;
    QSslKey serverKey;

    bool isNull() const { return authority.isNull() || server.isNull() || serverKey.isNull(); }

    /// A new CA and a server certificate for the given names ("IP:127.0.0.1", "DNS:localhost").
    static CertificateFixture make(const QStringList &subjectAltNames);
};
