#pragma once

#include <QByteArray>
#include <QString>

/// Enciphers the desktop-edition launch arguments: AES in ECB mode with PKCS#5 padding under a key
/// given as hexadecimal digits, the result written as hexadecimal digits.
class LaunchCipher
{
public:
    /// The hexadecimal cipher text of the text's UTF-8 bytes, or empty when the key is not 16, 24
    /// or 32 bytes of hexadecimal digits.
    static QString encipher(const QString &text, const QString &keyHex);
    /// The inverse, for the desktop edition and the tests; empty on a wrong key or cipher text.
    static QString decipher(const QString &cipherHex, const QString &keyHex);
    /// The launch key from the setting "desktop/launchKey" (or QUILO_LAUNCH_KEY); empty when unset.
    static QString launchKeySetting();
};
