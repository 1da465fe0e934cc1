#include "shell/crypto/LaunchCipher.h"

#include <QSettings>

#include <openssl/evp.h>

#include <memory>

namespace {

const EVP_CIPHER *cipherFor(qsizetype keyBytes)
{
    switch (keyBytes) {
    case 16:
        return EVP_aes_128_ecb();
    case 24:
        return EVP_aes_192_ecb();
    case 32:
        return EVP_aes_256_ecb();
    default:
        return nullptr;
    }
}

bool validHex(const QString &hex)
{
    if (hex.size() % 2)
        return false;
    for (QChar c : hex)
        if (!(c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))))
            return false;
    return true;
}

/// One pass of the cipher; padding is the PKCS#5 block padding (OpenSSL's default).
QByteArray run(const QByteArray &input, const QString &keyHex, bool encrypt, bool *ok)
{
    *ok = false;
    if (!validHex(keyHex))
        return {};
    const QByteArray key = QByteArray::fromHex(keyHex.toLatin1());
    const EVP_CIPHER *cipher = cipherFor(key.size());
    if (!cipher)
        return {};
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                                  nullptr, encrypt ? 1 : 0) != 1)
        return {};
    QByteArray out(input.size() + EVP_CIPHER_block_size(cipher), Qt::Uninitialized);
    int written = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &written,
                         reinterpret_cast<const unsigned char *>(input.constData()), int(input.size())) != 1)
        return {};
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + written, &tail) != 1)
        return {};
    out.resize(written + tail);
    *ok = true;
    return out;
}

} // namespace

QString LaunchCipher::encipher(const QString &text, const QString &keyHex)
{
    bool ok = false;
    const QByteArray bytes = run(text.toUtf8(), keyHex, true, &ok);
    return ok ? QString::fromLatin1(bytes.toHex()) : QString();
}

QString LaunchCipher::decipher(const QString &cipherHex, const QString &keyHex)
{
    if (!validHex(cipherHex))
        return {};
    bool ok = false;
    const QByteArray bytes = run(QByteArray::fromHex(cipherHex.toLatin1()), keyHex, false, &ok);
    return ok ? QString::fromUtf8(bytes) : QString();
}

QString LaunchCipher::launchKeySetting()
{
    const QString fromEnv = qEnvironmentVariable("QUILO_LAUNCH_KEY");
    if (!fromEnv.isEmpty())
        return fromEnv;
    QSettings settings(QStringLiteral("Quilo"), QStringLiteral("quilo"));
    return settings.value(QStringLiteral("desktop/launchKey")).toString();
}
