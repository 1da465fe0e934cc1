#include "server/common/DevCertificates.h"

#include "server/common/ServerLogging.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslKey>

#include <memory>

namespace ozo::server {

namespace {

template <class T, void (*Free)(T *)> struct Deleter
{
    void operator()(T *p) const { Free(p); }
};
using PKey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Ext = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;
void freeBio(BIO *b)
{
    BIO_free(b);
}
using Bio = std::unique_ptr<BIO, Deleter<BIO, freeBio>>;

const char *kCaName = "quilo-server development CA";
const char *kServerName = "quilo-server development certificate";

PKey makeKey()
{
    return PKey(EVP_EC_gen("P-256"));
}

bool addExtension(X509 *cert, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    Ext ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    return ext && X509_add_ext(cert, ext.get(), -1) == 1;
}

bool setRandomSerial(X509 *cert)
{
    std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>> bn(BN_new());
    if (!bn || BN_rand(bn.get(), 120, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1)
        return false;
    ASN1_INTEGER *serial = X509_get_serialNumber(cert);
    return BN_to_ASN1_INTEGER(bn.get(), serial) != nullptr;
}

Cert makeCertificate(EVP_PKEY *key, const char *commonName, X509 *issuer, int days)
{
    Cert cert(X509_new());
    if (!cert || X509_set_version(cert.get(), 2) != 1 || !setRandomSerial(cert.get()))
        return {};
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), long(days) * 24 * 3600);
    if (X509_set_pubkey(cert.get(), key) != 1)
        return {};
    X509_NAME *name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>("quilo"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(commonName), -1, -1,
                               0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    X509 *signer = issuer ? issuer : cert.get();
    if (!addExtension(cert.get(), signer, NID_subject_key_identifier, "hash") ||
        !addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always"))
        return {};
    return cert;
}

QByteArray pemOf(X509 *cert)
{
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_X509(bio.get(), cert) != 1)
        return {};
    char *data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, int(n));
}

QByteArray pemOf(EVP_PKEY *key)
{
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return {};
    char *data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, int(n));
}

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
    PKey caKey = makeKey();
    PKey serverKey = makeKey();
    if (!caKey || !serverKey) {
        *error = QStringLiteral("cannot make a key");
        return false;
    }
    Cert ca = makeCertificate(caKey.get(), kCaName, nullptr, kCaValidDays);
    if (!ca || !addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0") ||
        !addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
        X509_sign(ca.get(), caKey.get(), EVP_sha256()) <= 0) {
        *error = QStringLiteral("cannot make the CA certificate");
        return false;
    }
    QString san = QStringLiteral("DNS:localhost");
    for (const QHostAddress &a : addresses)
        san += QStringLiteral(",IP:") + a.toString();
    const QByteArray sanText = san.toLatin1();
    Cert cert = makeCertificate(serverKey.get(), kServerName, ca.get(), kServerValidDays);
    if (!cert || !addExtension(cert.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE") ||
        !addExtension(cert.get(), ca.get(), NID_key_usage, "critical,digitalSignature") ||
        !addExtension(cert.get(), ca.get(), NID_ext_key_usage, "serverAuth") ||
        !addExtension(cert.get(), ca.get(), NID_subject_alt_name, sanText.constData()) ||
        X509_sign(cert.get(), caKey.get(), EVP_sha256()) <= 0) {
        *error = QStringLiteral("cannot make the server certificate");
        return false;
    }
    if (!writeFile(keyFile(folder), pemOf(serverKey.get()), true) ||
        !writeFile(certificateFile(folder), pemOf(cert.get()), false) ||
        !writeFile(caFile(folder), pemOf(ca.get()), false)) {
        *error = QStringLiteral("cannot write the certificates into %1").arg(folder);
        return false;
    }
    qCInfo(lcServerTls) << "made a new development CA and server certificate for" << san << "in" << folder;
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
