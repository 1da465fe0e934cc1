/*
 * Checks the connection panel's two language tables and its icon set without any connection. Texts
 * and icons are walked through the Qt meta-object, so a property added to either interface is
 * covered, and trips the fixed counts, with no list of names to maintain. The tables are otherwise
 * compared literally, including missing blanks, Persian digits and exact code points. The icon
 * tests go through MobileAssetsFactory, whose installed maker is shared between tests and has to
 * be removed after each.
 */
#include "core/assets/MobileAssetsFactory.h"
#include "live/connection/assets/ConnectionMobileAssets.h"
#include "live/connection/lang/IConnectionLanguage.h"

#include <QImageReader>
#include <QMetaProperty>
#include <QtTest>

namespace {

// Lets data rows pick a language with a plain bool. The caller owns the table.
std::unique_ptr<IConnectionLanguage> table(bool persian)
{
    if (persian)
        return std::make_unique<PersianConnection>();
    return std::make_unique<EnglishConnection>();
}

// Makes look-alike letters distinguishable: two strings that render the same can differ in code
// points, and a failed comparison then shows which value is wrong.
QList<char32_t> codePoints(const QString &text)
{
    QList<char32_t> out;
    for (char32_t c : text.toUcs4())
        out.append(c);
    return out;
}

} // namespace

class tst_ConnectionTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An installed maker would otherwise stay for the following tests, and the check that a
    // factory starts without a connection set would depend on the order of the tests.
    void cleanup() { MobileAssetsFactory::installMaker<IConnectionAssets>({}); }

    void tableIsChosenByTheBuildTimeLanguage()
    {
        auto fa = ILanguage::create<IConnectionLanguage, EnglishConnection, PersianConnection>(QStringLiteral("fa"));
        QCOMPARE(fa->kind(), ILanguage::Kind::Persian);
        QCOMPARE(fa->DIRECTION(), QStringLiteral("rtl"));
        QCOMPARE(fa->FAILED_CONNECTION(), QString::fromUtf8("ارتباط ناموفق"));
        auto en = ILanguage::create<IConnectionLanguage, EnglishConnection, PersianConnection>(QStringLiteral("en"));
        QCOMPARE(en->kind(), ILanguage::Kind::English);
        QCOMPARE(en->DIRECTION(), QStringLiteral("ltr"));
        QCOMPARE(en->FAILED_CONNECTION(), QStringLiteral("Connection Failed"));
    }

    void everyTextIsDeclaredInOrder()
    {
        // Starting at propertyOffset() skips what the interface inherits. The meta-object keeps
        // declaration order, so the index checks below pin the order of the texts.
        const QMetaObject &meta = IConnectionLanguage::staticMetaObject;
        QStringList keys;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            keys << QString::fromLatin1(meta.property(i).name());
        QCOMPARE(keys.size(), 20);
        QCOMPARE(keys.first(), QStringLiteral("FAILED_CONNECTION"));
        // The spelling is part of the interface, since properties are looked up by name. Changing
        // it means changing each place that uses the name.
        QCOMPARE(keys.at(11), QStringLiteral("DUPICATE_LOGIN"));
        QCOMPARE(keys.last(), QStringLiteral("PROTOCOL"));

        PersianConnection fa;
        EnglishConnection en;
        for (const QString &key : keys) {
            const QByteArray name = key.toLatin1();
            // property() gives an invalid value for an unknown name, which converts to an empty
            // string, so this fails for a missing text as well as for a blank one.
            QVERIFY2(!fa.property(name.constData()).toString().isEmpty(), name.constData());
            // The English upload label is the one empty text.
            QCOMPARE(en.property(name.constData()).toString().isEmpty(), key == QLatin1String("UP_BW"));
        }
    }

    void textsThatAreEasilyLost()
    {
        PersianConnection fa;
        EnglishConnection en;
        // The trailing blank belongs to the text and is lost easily when an editor or a translator
        // trims it.
        QVERIFY(fa.CLOSED_CONNECTION().endsWith(QLatin1Char(' ')));
        QCOMPARE(fa.CLOSED_CONNECTION(), QString::fromUtf8("قطع ارتباط "));
        QCOMPARE(en.UP_BW(), QString());
        // The units and the delay are written with Arabic yeh (U+064A), the delay with U+0623.
        QCOMPARE(codePoints(fa.LATENCY()), (QList<char32_t>{0x062A, 0x0623, 0x062E, 0x064A, 0x0631}));
        QVERIFY(codePoints(fa.BPS()).contains(0x064A));
        QVERIFY(codePoints(fa.MILLISEC()).contains(0x064A));
        QCOMPARE(en.KBPS(), QStringLiteral("Kbps"));
        QCOMPARE(en.MILLISEC(), QStringLiteral("ms"));
    }

    // The expected strings look wrong but are exact: the operations only concatenate, so a blank
    // appears only where a piece contains one. In English "rtmps" meets "Attempt # " and "after"
    // meets 5 directly, while the Persian wait text has two blanks before its digit.
    void operationsJoinTheirPiecesWithoutAddedBlanks_data()
    {
        QTest::addColumn<bool>("persian");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("wait");
        QTest::newRow("english") << false << QStringLiteral("Server media.example:1935, Protocol rtmpsAttempt # 2")
                                 << QStringLiteral("Next attempt after5secs");
        QTest::newRow("persian") << true << QString::fromUtf8("سرور media.example:1935 پروتکلrtmps تلاش شماره ۲")
                                 << QString::fromUtf8("تلاش دوباره بعد از  ۵ ثانیه");
    }
    void operationsJoinTheirPiecesWithoutAddedBlanks()
    {
        QFETCH(bool, persian);
        QFETCH(QString, status);
        QFETCH(QString, wait);
        auto lang = table(persian);
        QCOMPARE(lang->NET_CONNECTING_STATUS(QStringLiteral("media.example:1935"), QStringLiteral("rtmps"), 2), status);
        QCOMPARE(lang->WAIT_FOR_SECONDS(5), wait);
        QCOMPARE(lang->NET_CONNECTING(),
                 persian ? QString::fromUtf8("برقراری ارتباط با جلسه") : QStringLiteral("Connecting to Meeting"));

        // QML calls the same operations by name.
        QString viaMeta;
        // invokeMethod() matches the name and the argument types at run time and returns false if
        // either is off, so changing the parameter from double would break this call even though
        // the direct C++ call above still compiled.
        QVERIFY(QMetaObject::invokeMethod(lang.get(), "WAIT_FOR_SECONDS", Q_RETURN_ARG(QString, viaMeta),
                                          Q_ARG(double, 5)));
        QCOMPARE(viaMeta, wait);
    }

    // Seconds arrive as a double and are rounded to a whole number: 1500.4 gives 1500 and 2.6
    // gives 3. No thousands separator is inserted, and the Persian table writes its own digits.
    void numbersAreWholeAndUngrouped_data()
    {
        QTest::addColumn<bool>("persian");
        QTest::addColumn<int>("attempt");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("attemptText");
        QTest::addColumn<QString>("secondsText");
        QTest::newRow("english thousands") << false << 12345 << 1500.4 << "12345"
                                           << "1500";
        QTest::newRow("english fraction rounds") << false << 1 << 2.6 << "1"
                                                 << "3";
        QTest::newRow("persian thousands")
            << true << 12345 << 1500.0 << QString::fromUtf8("۱۲۳۴۵") << QString::fromUtf8("۱۵۰۰");
    }
    void numbersAreWholeAndUngrouped()
    {
        QFETCH(bool, persian);
        QFETCH(int, attempt);
        QFETCH(double, seconds);
        QFETCH(QString, attemptText);
        QFETCH(QString, secondsText);
        auto lang = table(persian);
        // The one-letter server and protocol contain no digits, so the number found at the end can
        // only be the attempt.
        QVERIFY(lang->NET_CONNECTING_STATUS(QStringLiteral("s"), QStringLiteral("p"), attempt).endsWith(attemptText));
        QVERIFY(lang->WAIT_FOR_SECONDS(seconds).contains(secondsText));
        QVERIFY(!lang->WAIT_FOR_SECONDS(seconds).contains(QLatin1Char(',')));
    }

    void everyIconIsALoadablePicture()
    {
        ConnectionMobileAssets assets;
        const QMetaObject &meta = IConnectionAssets::staticMetaObject;
        QCOMPARE(meta.propertyCount() - meta.propertyOffset(), 5);
        QSet<QString> urls;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QUrl url = meta.property(i).read(&assets).toUrl();
            QCOMPARE(url.scheme(), QStringLiteral("qrc"));
            // QImageReader opens resources by the ":/path" form and not by a qrc URL, so the colon
            // is put before the URL's path: "qrc:/a.png" becomes ":/a.png".
            QImageReader reader(QLatin1Char(':') + url.path());
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(url.toString() + QLatin1Char(' ') + reader.errorString()));
            urls.insert(url.toString());
        }
        // A set drops duplicates, so five entries mean that no two icons point to the same
        // picture.
        QCOMPARE(urls.size(), 5);
    }

    void phoneFactoryHandsOutTheInstalledConnectionSet()
    {
        MobileAssetsFactory before;
        // Asking before anything is installed matters: the factory settles on null here and still
        // answers null after the installation further down.
        QCOMPARE(before.connectionAssets(), nullptr);

        ConnectionMobileAssets::install();
        MobileAssetsFactory factory;
        IConnectionAssets *set = factory.connectionAssets();
        QVERIFY(qobject_cast<ConnectionMobileAssets *>(set));
        QCOMPARE(factory.connectionAssets(), set);
        // A factory made earlier keeps what it made.
        QCOMPARE(before.connectionAssets(), nullptr);
        // Each factory makes its own set. The first factory is still alive, so its set's address
        // cannot have been reused by the temporary one.
        QVERIFY(MobileAssetsFactory().connectionAssets() != set);
    }
};

QTEST_GUILESS_MAIN(tst_ConnectionTexts)
#include "tst_ConnectionTexts.moc"
