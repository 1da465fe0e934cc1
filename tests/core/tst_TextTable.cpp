#include "core/lang/TextTable.h"

#include <QMetaProperty>
#include <QtTest>

using namespace Qt::StringLiterals;

// clang-format off
#define SAMPLE_TEXTS(text, own, part)                                                                                  \
    text(GREETING)                                                                                                     \
    text(NOTHING)                                                                                                      \
    text(BLANK)                                                                                                        \
    text(FORGOTTEN)                                                                                                    \
    own(SHORTENED)                                                                                                     \
    part(PATTERN)
// clang-format on

/// A table whose rows leave one key out and give another twice.
class SampleLanguage : public ILanguage
{
    Q_OBJECT
    SAMPLE_TEXTS(OZO_TEXT_PROPERTY, OZO_TEXT_PROPERTY, OZO_TEXT_SKIP)

public:
    using ILanguage::ILanguage;
    OZO_TEXT_TABLE(SAMPLE_TEXTS)

    QString SHORTENED() const { return text(Key::SHORTENED).left(3); }
    QString welcome(const QString &name, int count) const
    {
        return TextTable::fill(text(Key::PATTERN), {name, number(count)});
    }
};

namespace {

using K = SampleLanguage::Key;

const TextRow<K> kRows[] = {
    {K::GREETING, u"Hello", u"سلام"},
    {K::NOTHING, nullptr, u"هیچ"},
    {K::BLANK, u"", u""},
    {K::SHORTENED, u"Shortened", u"کوتاه‌شده"},
    {K::PATTERN, u"%1 has %2 new", u"%1 %2 تازه دارد"},
    {K::GREETING, u"Hi", u"درود"},
};

} // namespace

const TextTable &SampleLanguage::texts()
{
    static const TextTable table = [] {
        QTest::ignoreMessage(QtWarningMsg, "sample: GREETING is given twice");
        QTest::ignoreMessage(QtWarningMsg, "sample: no row for FORGOTTEN");
        return TextTable::of<SampleLanguage>("sample", kRows);
    }();
    return table;
}

class tst_TextTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFaultyTableIsReportedOnceAndStillAnswers()
    {
        const TextTable &table = SampleLanguage::texts();
        QCOMPARE(table.problems(),
                 (QStringList{u"sample: GREETING is given twice"_s, u"sample: no row for FORGOTTEN"_s}));
        QCOMPARE(table.size(), 6);
        // The first row of a repeated key stands; a key without a row reads as no text.
        EnglishLanguage<SampleLanguage> en;
        QCOMPARE(en.GREETING(), u"Hello"_s);
        QVERIFY(en.FORGOTTEN().isNull());
        // Made once: asking again logs nothing more (an unexpected warning would fail the test).
        QCOMPARE(&SampleLanguage::texts(), &table);
    }

    void eachLanguageReadsItsOwnColumn_data()
    {
        QTest::addColumn<bool>("persian");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("isNull");
        QTest::newRow("en text") << false << "GREETING"_ba << u"Hello"_s << false;
        QTest::newRow("fa text") << true << "GREETING"_ba << u"سلام"_s << false;
        QTest::newRow("en no text is null") << false << "NOTHING"_ba << QString() << true;
        QTest::newRow("fa has it") << true << "NOTHING"_ba << u"هیچ"_s << false;
        QTest::newRow("empty is not null") << true << "BLANK"_ba << QString() << false;
        QTest::newRow("own getter behind the property") << false << "SHORTENED"_ba << u"Sho"_s << false;
        QTest::newRow("fa own getter") << true << "SHORTENED"_ba << u"کوت"_s << false;
    }
    void eachLanguageReadsItsOwnColumn()
    {
        QFETCH(bool, persian);
        QFETCH(QByteArray, property);
        QFETCH(QString, expected);
        QFETCH(bool, isNull);
        std::unique_ptr<SampleLanguage> lang;
        if (persian)
            lang = std::make_unique<PersianLanguage<SampleLanguage>>();
        else
            lang = std::make_unique<EnglishLanguage<SampleLanguage>>();
        // What QML binds: the property of the table's own meta-object.
        const QMetaObject &meta = SampleLanguage::staticMetaObject;
        const int index = meta.indexOfProperty(property.constData());
        QVERIFY(index >= meta.propertyOffset());
        QVERIFY(meta.property(index).isConstant());
        const QString value = meta.property(index).read(lang.get()).toString();
        QCOMPARE(value, expected);
        QCOMPARE(value.isNull(), isNull);
    }

    void partsAreNoProperties()
    {
        const QMetaObject &meta = SampleLanguage::staticMetaObject;
        QCOMPARE(meta.propertyCount() - meta.propertyOffset(), 5);
        QCOMPARE(meta.indexOfProperty("PATTERN"), -1);
        QCOMPARE(PersianLanguage<SampleLanguage>().welcome(u"مریم"_s, 12), u"مریم ۱۲ تازه دارد"_s);
    }

    void fill_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("in order") << u"%1, %2"_s << QStringList{u"a"_s, u"b"_s} << u"a, b"_s;
        QTest::newRow("out of order, repeated") << u"%2%1%2"_s << QStringList{u"a"_s, u"b"_s} << u"bab"_s;
        QTest::newRow("a replacement is not read again")
            << u"%1 and %2"_s << QStringList{u"%2"_s, u"x"_s} << u"%2 and x"_s;
        QTest::newRow("no argument for the number") << u"%1 of %3"_s << QStringList{u"a"_s} << u"a of %3"_s;
        QTest::newRow("lone and trailing percent") << u"100% of %"_s << QStringList{u"a"_s} << u"100% of %"_s;
        QTest::newRow("%0 is no placeholder") << u"%0%1"_s << QStringList{u"a"_s} << u"%0a"_s;
        QTest::newRow("pattern without placeholders")
            << u"Please Use OzoDesktop"_s << QStringList{u"2.4"_s, QString()} << u"Please Use OzoDesktop"_s;
        QTest::newRow("empty argument") << u"[%1]"_s << QStringList{QString()} << u"[]"_s;
    }
    void fill()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QString result;
        switch (args.size()) {
        case 1:
            result = TextTable::fill(pattern, {args.at(0)});
            break;
        default:
            result = TextTable::fill(pattern, {args.at(0), args.at(1)});
            break;
        }
        QCOMPARE(result, expected);
    }

    void fillKeepsANullPatternNull() { QVERIFY(TextTable::fill(QString(), {u"a"_s}).isNull()); }
};

QTEST_GUILESS_MAIN(tst_TextTable)
#include "tst_TextTable.moc"
