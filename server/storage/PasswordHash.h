#pragma once

#include <QByteArray>
#include <QString>

namespace ozo::server {

/// Stored passwords: PBKDF2-HMAC-SHA256 with a random salt per password, kept as
/// "pbkdf2-sha256$<iterations>$<salt, base64>$<derived key, base64>".
class PasswordHash
{
public:
    static constexpr int kDefaultIterations = 310000;
    static constexpr int kMinIterations = 1000;
    /// Stored forms with more are refused, so a seed file cannot make a login cost minutes.
    static constexpr int kMaxIterations = 10000000;
    static constexpr int kSaltBytes = 16;
    static constexpr int kKeyBytes = 32;

    /// The stored form of password with a new random salt; empty when the random source or the
    /// derivation fails.
    static QString hash(const QString &password, int iterations = kDefaultIterations);

    /// Whether password matches the stored form; false for a malformed one. Compares in constant time.
    static bool verify(const QString &password, const QString &stored);

    /// Whether text has the stored form's shape (scheme, bounded iteration count, salt and key sizes).
    static bool isWellFormed(const QString &stored);

private:
    static QByteArray derive(const QByteArray &password, const QByteArray &salt, int iterations);
};

} // namespace ozo::server
