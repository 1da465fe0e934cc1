/*
 * Enciphers each sample text twice, once with LaunchCipher and once with the external openssl
 * program, and requires the same hexadecimal string from both. The result is then deciphered again
 * to prove the round trip. A second set of rows feeds keys that must be refused with an empty
 * result. The whole class depends on the tool being found first.
 */
#include "shell/crypto/LaunchCipher.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

/// The desktop-edition launch arguments against the openssl tool's AES-ECB with PKCS#5 padding.
class tst_LaunchCipher : public QObject
{
    Q_OBJECT

    static QString openssl(const QString &text, const QString &keyHex, const QString &cipher)
    {
        QProcess p;
        p.start(QStringLiteral("openssl"), {QStringLiteral("enc"), QStringLiteral("-") + cipher, QStringLiteral("-K"),
                                            keyHex, QStringLiteral("-nosalt")});
        p.write(text.toUtf8());
        // The tool reads its input to the end, so without this it would wait for more until the
        // timeout.
        p.closeWriteChannel();
        // A timeout or a failing exit returns a sentence with spaces in it, which can equal no
        // hexadecimal string, so the comparison fails and prints the tool's own message.
        if (!p.waitForFinished(10000) || p.exitCode() != 0)
            return QStringLiteral("openssl failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return QString::fromLatin1(p.readAllStandardOutput().toHex());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase skips every test of the class, even the bad-key rows, which never
        // start the tool.
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            QSKIP("the openssl tool is not installed");
    }

    void matchesOpenssl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("cipher");
        const QString key128 = QStringLiteral("000102030405060708090a0b0c0d0e0f");
        QTest::newRow("empty text is one block of padding") << QString() << key128 << "aes-128-ecb";
        QTest::newRow("user name") << QStringLiteral("teacher") << key128 << "aes-128-ecb";
        QTest::newRow("session id") << QStringLiteral("1001") << key128 << "aes-128-ecb";
        QTest::newRow("exactly one block") << QStringLiteral("0123456789abcdef") << key128 << "aes-128-ecb";
        // These letters take more than one byte each in UTF-8, so the row fails if the cipher
        // encodes the text in another way than openssl() does.
        QTest::newRow("persian name") << u"علی‌رضا"_qs << key128 << "aes-128-ecb";
        QTest::newRow("256-bit key") << QStringLiteral("teacher")
                                     << QStringLiteral(
                                            "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4")
                                     << "aes-256-ecb";
    }
    void matchesOpenssl()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, cipher);
        const QString ours = LaunchCipher::encipher(text, key);
        QCOMPARE(ours, openssl(text, key, cipher));
        // A 16-byte block is 32 hexadecimal digits. "teacher" gives 32, and the 16-character text
        // gives 64, because padding then adds a whole block.
        QCOMPARE(ours.size() % 32, 0);
        QCOMPARE(LaunchCipher::decipher(ours, key), text);
    }

    void refusesBadKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("empty") << QString();
        QTest::newRow("odd digits") << QStringLiteral("abc");
        QTest::newRow("not hexadecimal") << QStringLiteral("zz0102030405060708090a0b0c0d0e0f");
        // Sixteen digits are well-formed but make only 8 bytes, and the shortest AES key has 16.
        QTest::newRow("wrong length") << QStringLiteral("0001020304050607");
    }
    void refusesBadKeys()
    {
        QFETCH(QString, key);
        QVERIFY(LaunchCipher::encipher(QStringLiteral("teacher"), key).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_LaunchCipher)
#include "tst_LaunchCipher.moc"
