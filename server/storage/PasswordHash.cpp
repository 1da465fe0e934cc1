/*
 * Turns a password into a text holding a salted, iterated key, and checks passwords against such
 * texts. hash() draws the salt, derives the key and joins the parts with "$"; verify() takes them
 * apart through parse() and derives again with the salt and count found there, so texts made with
 * different counts can be checked side by side.
 */
#include "server/storage/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QStringList>

namespace ozo::server {

namespace {

// Written in front of each stored text and compared when it is read, so changing it would make
// existing texts unreadable.
const QString kScheme = QStringLiteral("pbkdf2-sha256");

struct Parsed
{
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

bool parse(const QString &stored, Parsed *out)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Base64 has no "$", so a whole text splits into exactly four parts.
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    if (!ok || iterations < PasswordHash::kMinIterations || iterations > PasswordHash::kMaxIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts.at(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key = QByteArray::fromBase64Encoding(parts.at(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Salts of 8 to 64 bytes are accepted, though hash() makes 16; the key must have the one
    // length derive() gives.
    if (!salt || !key || salt.decoded.size() < 8 || salt.decoded.size() > 64 ||
        key.decoded.size() != PasswordHash::kKeyBytes)
        return false;
    out->iterations = iterations;
    out->salt = salt.decoded;
    out->key = key.decoded;
    return true;
}

} // namespace

QByteArray PasswordHash::derive(const QByteArray &password, const QByteArray &salt, int iterations)
{
    QByteArray key(kKeyBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), iterations,
                          EVP_sha256(), int(key.size()), reinterpret_cast<unsigned char *>(key.data())) != 1)
        return {};
    return key;
}

QString PasswordHash::hash(const QString &password, int iterations)
{
    // parse() would refuse a text with such a count, so none is made.
    if (iterations < kMinIterations || iterations > kMaxIterations)
        return {};
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), int(salt.size())) != 1)
        return {};
    // verify() must encode the password the same way, or passwords with letters beyond ASCII would
    // stop matching.
    const QByteArray key = derive(password.toUtf8(), salt, iterations);
    if (key.isEmpty())
        return {};
    return kScheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(key.toBase64());
}

bool PasswordHash::verify(const QString &password, const QString &stored)
{
    Parsed p;
    if (!parse(stored, &p))
        return false;
    const QByteArray key = derive(password.toUtf8(), p.salt, p.iterations);
    // The sizes are compared first because the comparison reads that many bytes of both; a failed
    // derivation gives an empty key and so no match.
    return key.size() == p.key.size() && CRYPTO_memcmp(key.constData(), p.key.constData(), size_t(key.size())) == 0;
}

bool PasswordHash::isWellFormed(const QString &stored)
{
    Parsed p;
    return parse(stored, &p);
}

} // namespace ozo::server
