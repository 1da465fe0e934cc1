#include "server/common/DevCertificates.h"

#include "protocol/rtmp/CertificateMaker.h"
#include "server/common/ServerLogging.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslKey>

namespace ozo::server {

namespace {

const QByteArray kOrganisation = QByteArrayLiteral("quilo");
const QByteArray kCaName = QByteArrayLiteral("quilo-server development CA");
const QByteArray kServerName = QByteArrayLiteral("quilo-server development certificate");

bool writeFile(const QString &path, const QByteArray &bytes, bool secret)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (secret)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.write(bytes) == bytes.size() && file.commit();
}

QList<QHostAddress> addressesFor(const QHostAddress &listen)
{
    QList<QHostAddress> out{QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6)};
    if (!listen.isNull() && listen != QHostAddress::Any && listen != QHostAddress::AnyIPv4 &&
        listen != QHostAddress::AnyIPv6 && !out.contains(listen))
        out.append(listen);
    return out;
}

QSslKey readKey(const QByteArray &pem)
{
    QSslKey key(pem, QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    if (key.isNull())
        key = QSslKey(pem, QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey);
    return key;
}

} // namespace

QString DevCertificates::caFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("ca.pem"));
}

QString DevCertificates::certificateFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("server.pem"));
}

QString DevCertificates::keyFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("server.key"));
}

bool DevCertificates::fits(const QString &folder, const QList<QHostAddress> &addresses)
{
    const auto cas = QSslCertificate::fromPath(caFile(folder));
    const auto certs = QSslCertificate::fromPath(certificateFile(folder));
    QFile keyIn(keyFile(folder));
    if (cas.size() != 1 || certs.size() != 1 || !keyIn.open(QIODevice::ReadOnly))
        return false;
    const QSslCertificate &ca = cas.first();
    const QSslCertificate &cert = certs.first();
    if (readKey(keyIn.readAll()).isNull())
        return false;
    const QDateTime soon = QDateTime::currentDateTimeUtc().addDays(1);
    if (ca.expiryDate() < soon || cert.expiryDate() < soon || cert.issuerDisplayName() != ca.subjectDisplayName())
        return false;
    const auto names = cert.subjectAlternativeNames();
    const QStringList ips = names.values(QSsl::IpAddressEntry);
    for (const QHostAddress &a : addresses) {
        bool found = false;
        for (const QString &ip : ips)
            found = found || QHostAddress(ip) == a;
        if (!found)
            return false;
    }
    return names.values(QSsl::DnsEntry).contains(QStringLiteral("localhost"));
}

bool DevCertificates::make(const QString &folder, const QList<QHostAddress> &addresses, QString *error)
{
    QStringList names{QStringLiteral("DNS:localhost")};
    for (const QHostAddress &a : addresses)
        names << QStringLiteral("IP:") + a.toString();
    const auto made = rtmp::CertificateMaker::make(
        {kOrganisation, kCaName, kServerName, names, kCaValidDays, kServerValidDays}, error);
    if (!made)
        return false;
    if (!writeFile(keyFile(folder), made->serverKeyPem, true) ||
        !writeFile(certificateFile(folder), made->serverPem, false) ||
        !writeFile(caFile(folder), made->authorityPem, false)) {
        *error = QStringLiteral("cannot write the certificates into %1").arg(folder);
        return false;
    }
    qCInfo(lcServerTls) << "made a new development CA and server certificate for" << names.join(QLatin1Char(','))
                        << "in" << folder;
    return true;
}

std::optional<QSslConfiguration> DevCertificates::ensure(const QString &folder, const QHostAddress &listenAddress,
                                                         QString *error)
{
    const QList<QHostAddress> addresses = addressesFor(listenAddress);
    if (!fits(folder, addresses)) {
        if (QFile::exists(caFile(folder)))
            qCWarning(lcServerTls) << "the development certificates no longer fit; clients must trust the new"
                                   << caFile(folder);
        if (!make(folder, addresses, error))
            return std::nullopt;
    }
    QFile keyIn(keyFile(folder));
    const auto certs = QSslCertificate::fromPath(certificateFile(folder));
    const auto cas = QSslCertificate::fromPath(caFile(folder));
    if (!keyIn.open(QIODevice::ReadOnly) || certs.size() != 1 || cas.size() != 1) {
        *error = QStringLiteral("cannot read the certificates in %1").arg(folder);
        return std::nullopt;
    }
    const QSslKey key = readKey(keyIn.readAll());
    if (key.isNull()) {
        *error = QStringLiteral("cannot read %1").arg(keyFile(folder));
        return std::nullopt;
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificateChain({certs.first(), cas.first()});
    config.setPrivateKey(key);
    config.setPeerVerifyMode(QSslSocket::VerifyNone); // clients are not asked for certificates
    config.setProtocol(QSsl::TlsV1_2OrLater);
    return config;
}

} // namespace ozo::server
