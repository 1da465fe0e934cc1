#include "core/util/StringUtils.h"

#include <QtTest>

#include <limits>

class tst_StringUtils : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formattedTime_data()
    {
        QTest::addColumn<double>("timeMs");
        QTest::addColumn<bool>("tenths");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        const QString en = QStringLiteral("en_US");
        const QString fa = QStringLiteral("fa_IR");
        QTest::newRow("zero") << 0.0 << false << en << QStringLiteral("0:00");
        QTest::newRow("61.5 s") << 61500.0 << false << en << QStringLiteral("1:01");
        QTest::newRow("61.5 s with tenths") << 61500.0 << true << en << QStringLiteral("1:01.5");
        QTest::newRow("1 ms short of ten minutes") << 599999.0 << false << en << QStringLiteral("9:59");
        QTest::newRow("9.05 s with tenths") << 9050.0 << true << en << QStringLiteral("0:09.0");
        QTest::newRow("minutes not wrapped at 60") << 90.0 * 60000 << false << en << QStringLiteral("90:00");
        QTest::newRow("100 ms with tenths") << 100.0 << true << en << QStringLiteral("0:00.1");
        QTest::newRow("no grouping in long runs") << 1234.0 * 60000 << false << en << QStringLiteral("1234:00");
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << true << en
                                      << QStringLiteral("0:00.0");
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false << en << QStringLiteral("0:00");
        // The padding zero is written in the locale too.
        QTest::newRow("persian digits") << 61500.0 << true << fa << QStringLiteral("۱:۰۱.۵");
    }
    void formattedTime()
    {
        QFETCH(double, timeMs);
        QFETCH(bool, tenths);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QCOMPARE(StringUtils::getFormattedTime(timeMs, tenths, locale), expected);
    }

    void formattedTimeDefaultsToEnglishWithoutTenths()
    {
        QCOMPARE(StringUtils::getFormattedTime(61500), QStringLiteral("1:01"));
    }

    void formattedTimeString_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        const QString en = QStringLiteral("en_US");
        QTest::newRow("leading zeros dropped") << QStringLiteral("01:05:09") << en << QStringLiteral("1:5:9");
        QTest::newRow("only the first three parts") << QStringLiteral("1:2:3:4") << en << QStringLiteral("1:2:3");
        QTest::newRow("not a number counts 0") << QStringLiteral("x:05:09") << en << QStringLiteral("0:5:9");
        QTest::newRow("no grouping") << QStringLiteral("1000:00:00") << en << QStringLiteral("1000:0:0");
        QTest::newRow("persian") << QStringLiteral("10:20:30") << QStringLiteral("fa_IR") << QStringLiteral("۱۰:۲۰:۳۰");
    }
    void formattedTimeString()
    {
        QFETCH(QString, time);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QCOMPARE(StringUtils::getFormattedTimeString(time, locale), expected);
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing to find") << QStringLiteral("abc") << QStringLiteral("#") << QStringLiteral("%23")
                                         << QStringLiteral("abc");
        QTest::newRow("every hash") << QStringLiteral("video#C1_3_D#bob#42") << QStringLiteral("#")
                                    << QStringLiteral("%23") << QStringLiteral("video%23C1_3_D%23bob%2342");
        QTest::newRow("slash to backslash")
            << QStringLiteral("a/b/c") << QStringLiteral("/") << QStringLiteral("\\") << QStringLiteral("a\\b\\c");
        // The replacement is never searched again.
        QTest::newRow("replacement holds the text")
            << QStringLiteral("aa") << QStringLiteral("a") << QStringLiteral("ab") << QStringLiteral("abab");
        QTest::newRow("empty find") << QStringLiteral("abc") << QString() << QStringLiteral("x")
                                    << QStringLiteral("abc");
    }
    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        QCOMPARE(StringUtils::replaceAll(text, find, replacement), expected);
    }

    void makePathTurnsEveryBackslash()
    {
        QCOMPARE(StringUtils::makePath(QStringLiteral("\\repo\\c1\\\\x/y")), QStringLiteral("/repo/c1//x/y"));
    }
};

QTEST_GUILESS_MAIN(tst_StringUtils)
#include "tst_StringUtils.moc"
