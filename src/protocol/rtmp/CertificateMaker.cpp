/*
 * Builds a self-signed CA certificate and a server certificate, and returns both with the server's
 * key as PEM text. makeCertificate() fills in what the two share; make() then adds the extensions
 * that differ and signs last, because a signature covers just what is present at that moment. The
 * CA comes first, since the server certificate takes its issuer name and authority key identifier
 * from it. A failing step leaves a text in *error, which must not be null, and the unique_ptr
 * aliases free the OpenSSL objects on return.
 */
#include "protocol/rtmp/CertificateMaker.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace ozo::rtmp {

namespace {

template <class T, void (*Free)(T *)> struct Deleter
{
    void operator()(T *p) const { Free(p); }
};
using PKey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Ext = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;
// BIO_free returns an int, which does not match the void function pointer Deleter takes, so this
// wrapper drops the result.
void freeBio(BIO *b)
{
    BIO_free(b);
}
using Bio = std::unique_ptr<BIO, Deleter<BIO, freeBio>>;

PKey makeKey()
{
    return PKey(EVP_EC_gen("P-256"));
}

bool addExtension(X509 *cert, X509 *issuer, int nid, const char *value)
{
    // The context tells OpenSSL where "hash" and "keyid" get their data: the key hash comes from
    // cert, the authority key identifier from issuer.
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    Ext ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    return ext && X509_add_ext(cert, ext.get(), -1) == 1;
}

bool setRandomSerial(X509 *cert)
{
    std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>> bn(BN_new());
    // 120 random bits fill at most 15 bytes, within the 20 that X.509 allows for a serial number.
    if (!bn || BN_rand(bn.get(), 120, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1)
        return false;
    ASN1_INTEGER *serial = X509_get_serialNumber(cert);
    return BN_to_ASN1_INTEGER(bn.get(), serial) != nullptr;
}

bool addNameEntry(X509_NAME *name, const char *field, const QByteArray &value)
{
    return X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8,
                                      reinterpret_cast<const unsigned char *>(value.constData()), int(value.size()), -1,
                                      0) == 1;
}

Cert makeCertificate(EVP_PKEY *key, const QByteArray &organisation, const QByteArray &commonName, X509 *issuer,
                     int days)
{
    Cert cert(X509_new());
    // X.509 versions count from zero, so 2 means v3, the version that permits extensions.
    if (!cert || X509_set_version(cert.get(), 2) != 1 || !setRandomSerial(cert.get()))
        return {};
    // Starting an hour in the past lets a peer whose clock runs slightly behind accept the
    // certificate at once.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), long(days) * 24 * 3600);
    if (X509_set_pubkey(cert.get(), key) != 1)
        return {};
    X509_NAME *name = X509_get_subject_name(cert.get());
    if (!addNameEntry(name, "O", organisation) || !addNameEntry(name, "CN", commonName))
        return {};
    // The issuer name is copied, so for a self-signed certificate the subject has to be complete
    // before this line.
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    X509 *signer = issuer ? issuer : cert.get();
    // The subject key identifier goes first: in the self-signed case the authority key identifier
    // is read back from this same certificate.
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
    // The memory belongs to the BIO, so the text is copied out before bio frees it.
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

} // namespace

std::optional<CertificateMaker::Made> CertificateMaker::make(const Request &request, QString *error)
{
    PKey caKey = makeKey();
    PKey serverKey = makeKey();
    if (!caKey || !serverKey) {
        *error = QStringLiteral("cannot make a key");
        return std::nullopt;
    }
    Cert ca =
        makeCertificate(caKey.get(), request.organisation, request.authorityName, nullptr, request.authorityValidDays);
    // pathlen:0 lets this CA sign end certificates but no further CAs. X509_sign returns the
    // signature size, so zero or less means failure.
    if (!ca || !addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0") ||
        !addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
        X509_sign(ca.get(), caKey.get(), EVP_sha256()) <= 0) {
        *error = QStringLiteral("cannot make the CA certificate");
        return std::nullopt;
    }
    const QByteArray sanText = request.subjectAltNames.join(QLatin1Char(',')).toLatin1();
    Cert cert =
        makeCertificate(serverKey.get(), request.organisation, request.serverName, ca.get(), request.serverValidDays);
    if (!cert || !addExtension(cert.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE") ||
        !addExtension(cert.get(), ca.get(), NID_key_usage, "critical,digitalSignature") ||
        !addExtension(cert.get(), ca.get(), NID_ext_key_usage, "serverAuth") ||
        !addExtension(cert.get(), ca.get(), NID_subject_alt_name, sanText.constData()) ||
        X509_sign(cert.get(), caKey.get(), EVP_sha256()) <= 0) {
        *error = QStringLiteral("cannot make the server certificate");
        return std::nullopt;
    }
    Made made{pemOf(ca.get()), pemOf(cert.get()), pemOf(serverKey.get())};
    if (made.authorityPem.isEmpty() || made.serverPem.isEmpty() || made.serverKeyPem.isEmpty()) {
        *error = QStringLiteral("cannot write the certificates as PEM");
        return std::nullopt;
    }
    return made;
}

} // namespace ozo::rtmp
