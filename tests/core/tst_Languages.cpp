#include "core/alert/IAlertLanguage.h"
#include "core/lang/IGlobalLanguage.h"
#include "core/lang/NumberFormatter.h"
#include "core/platform/RuntimeInfo.h"

#include <QMetaProperty>
#include <QtTest>

namespace {

QList<char32_t> codePoints(const QString &text)
{
    QList<char32_t> out;
    for (char32_t c : text.toUcs4())
        out.append(c);
    return out;
}

// The properties an interface declares itself, in declaration order.
QStringList ownKeys(const QMetaObject &meta)
{
    QStringList keys;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        keys << QString::fromLatin1(meta.property(i).name());
    return keys;
}

} // namespace

class tst_Languages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { RuntimeInfo::setVersionText(RuntimeInfo::defaultVersionText()); }

    void tableIsChosenByTheBuildTimeLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("direction");
        QTest::newRow("fa") << QStringLiteral("fa") << QStringLiteral("persian") << QStringLiteral("rtl");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("english") << QStringLiteral("ltr");
        QTest::newRow("upper-case EN is not en")
            << QStringLiteral("EN") << QStringLiteral("persian") << QStringLiteral("rtl");
        QTest::newRow("other language") << QStringLiteral("de") << QStringLiteral("persian") << QStringLiteral("rtl");
        QTest::newRow("empty") << QString() << QStringLiteral("persian") << QStringLiteral("rtl");
    }
    void tableIsChosenByTheBuildTimeLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QString, direction);

        auto global = ILanguage::create<IGlobalLanguage, EnglishGlobal, PersianGlobal>(language);
        QCOMPARE(global->NAME(), name);
        QCOMPARE(global->DIRECTION(), direction);
        QCOMPARE(global->kind() == ILanguage::Kind::Persian, name == QLatin1String("persian"));

        auto alert = ILanguage::create<IAlertLanguage, EnglishAlert, PersianAlert>(language);
        QCOMPARE(alert->NAME(), name);
        QCOMPARE(alert->DIRECTION(), direction);
        // QML reads the same values through the properties.
        QCOMPARE(alert->property("DIRECTION").toString(), direction);
    }

    void basesGiveDirectionNameAndLocale()
    {
        EnglishLanguage<> english;
        PersianLanguage<> persian;
        QCOMPARE(english.DIRECTION(), QStringLiteral("ltr"));
        QCOMPARE(english.NAME(), QStringLiteral("english"));
        QCOMPARE(QString(EnglishLanguage<>::ENGLISH), QStringLiteral("english"));
        QCOMPARE(english.LOCALE(), QStringLiteral("en_US"));
        QCOMPARE(persian.DIRECTION(), QStringLiteral("rtl"));
        QCOMPARE(persian.NAME(), QStringLiteral("persian"));
        QCOMPARE(QString(PersianLanguage<>::PERSIAN), QStringLiteral("persian"));
        QCOMPARE(persian.LOCALE(), QStringLiteral("fa_IR"));
    }

    void simpleFormatterWritesWholeNumbersWithoutGrouping_data()
    {
        QTest::addColumn<bool>("persian");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en 12345") << false << 12345.0 << QStringLiteral("12345");
        QTest::newRow("en million") << false << 1234567.0 << QStringLiteral("1234567");
        QTest::newRow("en fraction rounds") << false << 12344.6 << QStringLiteral("12345");
        // fa_IR writes Persian digits (U+06F0..U+06F9) on this platform.
        QTest::newRow("fa 12345") << true << 12345.0 << QString::fromUtf8("۱۲۳۴۵");
        QTest::newRow("fa million") << true << 1234567.0 << QString::fromUtf8("۱۲۳۴۵۶۷");
    }
    void simpleFormatterWritesWholeNumbersWithoutGrouping()
    {
        QFETCH(bool, persian);
        QFETCH(double, value);
        QFETCH(QString, expected);
        EnglishGlobal english;
        PersianGlobal persianTable;
        const ILanguage &table = persian ? static_cast<const ILanguage &>(persianTable) : english;
        QCOMPARE(table.SIMPLE_NUMBER_FORMATTER().format(value), expected);
        QCOMPARE(table.SIMPLE_NUMBER_FORMATTER().localeName(), table.LOCALE());
        // Made once: the same formatter on every reading.
        QCOMPARE(&table.SIMPLE_NUMBER_FORMATTER(), &table.SIMPLE_NUMBER_FORMATTER());
    }

    void numberFormatterOptions_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("grouping");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two digits, slash") << "en_US" << 2 << "/"
                                           << "" << 1.953125 << "1/95";
        QTest::newRow("trailing zeros dropped") << "en_US" << 2 << "/"
                                                << "" << 2.5 << "2/5";
        QTest::newRow("whole value, no separator") << "en_US" << 2 << "/"
                                                   << "" << 2.001 << "2";
        QTest::newRow("grouping") << "en_US" << 0 << "."
                                  << "," << 1234567.0 << "1,234,567";
        QTest::newRow("grouping short") << "en_US" << 0 << "."
                                        << "," << 123.0 << "123";
        QTest::newRow("negative") << "en_US" << 0 << "."
                                  << "" << -12.0 << "-12";
        QTest::newRow("negative rounding to zero has no sign") << "en_US" << 0 << "."
                                                               << "" << -0.4 << "0";
        QTest::newRow("persian negative") << "fa_IR" << 0 << "."
                                          << "" << -7.0 << QString::fromUtf8("\u200E−۷");
        QTest::newRow("persian fraction") << "fa_IR" << 1 << "/"
                                          << "" << 1.26 << QString::fromUtf8("۱/۳");
    }
    void numberFormatterOptions()
    {
        QFETCH(QString, locale);
        QFETCH(int, digits);
        QFETCH(QString, decimal);
        QFETCH(QString, grouping);
        QFETCH(double, value);
        QFETCH(QString, expected);
        NumberFormatter formatter(locale);
        formatter.setFractionalDigits(digits);
        formatter.setDecimalSeparator(decimal);
        formatter.setGroupingSeparator(grouping);
        QCOMPARE(formatter.format(value), expected);
    }

    void easilyLostCharactersAreKept()
    {
        EnglishGlobal en;
        PersianGlobal fa;
        // U+064D (kasratan) in front of the E.
        for (const QString &text : {en.FAILED_TO_GET_CONFIGURATION(), en.FAILED_TO_FINISH_CLASS(), en.ERROR()}) {
            QCOMPARE(codePoints(text).first(), char32_t(0x064D));
            QCOMPARE(text.at(1), QLatin1Char('E'));
        }
        QCOMPARE(en.ERROR().size(), 6);
        // The English attendance label is the Persian one.
        QCOMPARE(en.ATTENDANCE_TIME(), fa.ATTENDANCE_TIME());
        QCOMPARE(codePoints(fa.ATTENDANCE_TIME()).first(), char32_t(0x062D));

        // One no-break space where the two halves meet, and no ordinary blank around it.
        const QString noSession = fa.NO_RUNNING_SESSION();
        QCOMPARE(noSession.count(QChar(0x00A0)), 1);
        const qsizetype at = noSession.indexOf(QChar(0x00A0));
        QCOMPARE(noSession.left(at), QString::fromUtf8("ورود شما به سامانه با موفقیت انجام شد، اما"));
        QCOMPARE(noSession.mid(at + 1), QString::fromUtf8("در حال حاضر جلسه فعالی برای شما وجود ندارد"));

        // OK with alef with hamza above in both Persian tables.
        PersianAlert alert;
        const QList<char32_t> ok{0x062A, 0x0623, 0x06CC, 0x06CC, 0x062F};
        QCOMPARE(codePoints(fa.OK()), ok);
        QCOMPARE(codePoints(alert.OK()), ok);
        // The session-wide Yes ends in yeh, the message box's in heh.
        QCOMPARE(codePoints(fa.YES()), (QList<char32_t>{0x0628, 0x0644, 0x06CC}));
        QCOMPARE(codePoints(alert.YES()), (QList<char32_t>{0x0628, 0x0644, 0x0647}));
    }

    void keysReadThroughProperties_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("global-fa FINISH_CLASS") << "global-fa"
                                                << "FINISH_CLASS" << QString::fromUtf8("پایان جلسه");
        QTest::newRow("global-fa COURSE_CODE") << "global-fa"
                                               << "COURSE_CODE" << QString::fromUtf8("کد درس");
        QTest::newRow("global-fa REVOKE_ALL") << "global-fa"
                                              << "REVOKE_ALL" << QString::fromUtf8("گرفتن دسترسی از همه");
        QTest::newRow("global-en HOST_PRIVILEDGE") << "global-en"
                                                   << "HOST_PRIVILEDGE"
                                                   << "Host Permission";
        QTest::newRow("global-en ENTER") << "global-en"
                                         << "ENTER"
                                         << "Join";
        QTest::newRow("global-en COURSE_CODE") << "global-en"
                                               << "COURSE_CODE"
                                               << "Course Code:";
        QTest::newRow("alert-fa CANCEL") << "alert-fa"
                                         << "CANCEL" << QString::fromUtf8("انصراف");
        QTest::newRow("alert-fa NO") << "alert-fa"
                                     << "NO" << QString::fromUtf8("خیر");
        QTest::newRow("alert-en YES") << "alert-en"
                                      << "YES"
                                      << "Yes";
    }
    void keysReadThroughProperties()
    {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        std::unique_ptr<ILanguage> lang;
        if (table == QLatin1String("global-fa"))
            lang = std::make_unique<PersianGlobal>();
        else if (table == QLatin1String("global-en"))
            lang = std::make_unique<EnglishGlobal>();
        else if (table == QLatin1String("alert-fa"))
            lang = std::make_unique<PersianAlert>();
        else
            lang = std::make_unique<EnglishAlert>();
        QCOMPARE(lang->property(key.toLatin1().constData()).toString(), expected);
    }

    void everyKeyIsDeclaredInOrderAndFilled()
    {
        const QStringList keys = ownKeys(IGlobalLanguage::staticMetaObject);
        QCOMPARE(keys.size(), 30);
        QCOMPARE(keys.first(), QStringLiteral("FAILED_TO_GET_CONFIGURATION"));
        QCOMPARE(keys.at(18), QStringLiteral("HOST_PRIVILEDGE"));
        QCOMPARE(keys.last(), QStringLiteral("MOVE"));
        QCOMPARE(
            ownKeys(IAlertLanguage::staticMetaObject),
            (QStringList{QStringLiteral("YES"), QStringLiteral("NO"), QStringLiteral("OK"), QStringLiteral("CANCEL")}));
        EnglishGlobal en;
        PersianGlobal fa;
        for (const QString &key : keys) {
            const QByteArray name = key.toLatin1();
            QVERIFY2(!en.property(name.constData()).toString().isEmpty(), name.constData());
            QVERIFY2(!fa.property(name.constData()).toString().isEmpty(), name.constData());
            QVERIFY2(en.property(name.constData()) != fa.property(name.constData()) ||
                         key == QLatin1String("ATTENDANCE_TIME"),
                     name.constData());
        }
    }

    void uploadTextFollowsTheRuntime_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("persian");
        QTest::addColumn<QString>("english");
        const QString device = QString::fromUtf8("ارسال فایل از دستگاه");
        const QString computer = QString::fromUtf8("ارسال فایل از کامپیوتر");
        QTest::newRow("android") << "AND 13" << device << "Send file from Device";
        QTest::newRow("ios") << "IOS 17.2" << device << "Send file from Device";
        QTest::newRow("linux") << "LNX 6.1" << computer << "Send file from Computer";
        QTest::newRow("windows") << "WIN 10" << computer << "Send file from Computer";
    }
    void uploadTextFollowsTheRuntime()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, persian);
        QFETCH(QString, english);
        PersianGlobal fa;
        EnglishGlobal en;
        // Tables made before the runtime is known still answer by the runtime at each reading.
        RuntimeInfo::setVersionText(runtime);
        QCOMPARE(fa.UPLOAD_FILE_FROM_COMPUTER(), persian);
        QCOMPARE(en.UPLOAD_FILE_FROM_COMPUTER(), english);
    }
};

QTEST_GUILESS_MAIN(tst_Languages)
#include "tst_Languages.moc"
