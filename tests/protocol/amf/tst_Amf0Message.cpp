/*
 * Qt Test cases that hold the in-place view of an AMF0 message, Amf0Message with its Amf0Value
 * items, against the tree that Amf0Reader builds from the same bytes. Table rows supply the bytes,
 * written through AmfBytes, taken from the samples or spelled in hex. The tests then decode them
 * both ways and compare values, errors and stop positions. Other tests check what the tree alone
 * cannot show: property order, repeated keys and the raw bytes of strings.
 */
#include "Amf0Samples.h"
#include "AmfBytes.h"

#include "protocol/amf/Amf0.h"

#include <QTest>

using namespace ozo::amf;
using amf0samples::describe;
using Kind = Amf0Value::Kind;

namespace {

// Spaces in the text are free to use for grouping the wire fields, since QByteArray::fromHex skips
// characters that are not hex digits.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

/// Follows a path of steps from a value: "#n" takes item n of an array, anything else a property.
Amf0Value follow(Amf0Value value, const QStringList &path)
{
    // Each step replaces the value, so the path goes one level deeper per entry and an empty path
    // returns the starting value. For example "#1" then "b" takes the second item and then its
    // property b. A property whose own name starts with "#" cannot be reached this way.
    for (const QString &step : path) {
        if (step.startsWith(QLatin1Char('#')))
            value = value.item(step.mid(1).toInt());
        else
            value = value.property(step.toUtf8());
    }
    return value;
}

// Three top-level values. The object takes reference index 0 and the array index 1, in the order
// they start on the wire. Both array items point back to the object, and the last value points to
// the array, so reading that one goes through two references.
QByteArray referenceMessage()
{
    return AmfBytes()
        .object()
        .key(QStringLiteral("a"))
        .number(1)
        .key(QStringLiteral("b"))
        .string(QStringLiteral("x"))
        .objectEnd()
        .strictArray(2)
        .reference(0)
        .reference(0)
        .reference(1);
}

// One object with the entries z=1, a=true, z=2. Lookup by name is expected to give 2 for z, while
// the count is still 3 because it takes in both z entries.
QByteArray duplicateKeys()
{
    return AmfBytes()
        .object()
        .key(QStringLiteral("z"))
        .number(1)
        .key(QStringLiteral("a"))
        .boolean(true)
        .key(QStringLiteral("z"))
        .number(2)
        .objectEnd();
}

} // namespace

class tst_Amf0Message : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds tests through the private slots. A slot ending in _data is no test itself: it
    // fills the rows for the slot of the same name without the ending, so the two must be renamed
    // together.
    void buildsTheReadersTree_data();
    void buildsTheReadersTree();
    void readsValuesInPlace_data();
    void readsValuesInPlace();
    void propertiesComeInWireOrder();
    void stringsStayTheirBytes();
    void errorsMatchTheReader_data();
    void errorsMatchTheReader();
};

void tst_Amf0Message::buildsTheReadersTree_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("connect command") << amf0samples::connectCommand().bytes;
    QTest::newRow("connect result") << amf0samples::resultReply().bytes;
    QTest::newRow("shared record") << amf0samples::sharedRecord().bytes;
    QTest::newRow("references") << referenceMessage();
    QTest::newRow("repeated key") << duplicateKeys();
    // Seven kinds of edge in one message. The ECMA array declares 9 entries but holds one, so its
    // end mark has to decide where it stops, and the date 1e300 is far beyond any calendar range.
    QTest::newRow("typed, ecma, date, undefined") << AmfBytes()
                                                         .typed(QStringLiteral("x.T"))
                                                         .key(QStringLiteral("s"))
                                                         .string(QStringLiteral("v"))
                                                         .objectEnd()
                                                         .ecmaArray(9)
                                                         .key(QStringLiteral("0"))
                                                         .null()
                                                         .objectEnd()
                                                         .date(1700000000123.0)
                                                         .date(1e300)
                                                         .undefined()
                                                         .longString(QStringLiteral("long"))
                                                         .bytes();
    // Object with b as an AMF3 byte array and n as the number 2. After marker 11, 0c is the byte
    // array type and 05 its length, 5 >> 1 = 2 bytes (01 02). The AMF0 reading can only find key n
    // if the AMF3 value's end is found exactly.
    QTest::newRow("AMF3 value inside an object") << hex("03 0001 62 11 0c 05 0102 0001 6e 00 4000000000000000 000009");
    // The array is index 0 and the object that follows is index 1, so both r and q lead back to an
    // earlier top-level value. The QByteArray conversion is spelled out because the row data must
    // have the column's type.
    QTest::newRow("reference inside a later object to an array") << QByteArray(AmfBytes()
                                                                                   .strictArray(1)
                                                                                   .number(3)
                                                                                   .object()
                                                                                   .key(QStringLiteral("r"))
                                                                                   .reference(0)
                                                                                   .key(QStringLiteral("q"))
                                                                                   .reference(0)
                                                                                   .objectEnd());
}

void tst_Amf0Message::buildsTheReadersTree()
{
    QFETCH(QByteArray, bytes);
    Amf0Reader reader(bytes);
    const QVariantList expected = reader.readAll();
    // Checked first, so that the tree used as the expected result is known to be a complete
    // decode.
    QCOMPARE(reader.error(), DecodeError::None);

    const Amf0Message message(bytes);
    QCOMPARE(message.error(), DecodeError::None);
    // The whole input must be used up, not just enough of it to give the right values.
    QCOMPARE(message.position(), bytes.size());
    QCOMPARE(message.size(), expected.size());
    QCOMPARE(describe(message.toVariantList()), describe(expected));
    QCOMPARE(message.toVariantList(), expected);
    // Each value alone, even one whose references point into an earlier value.
    for (qsizetype i = 0; i < message.size(); ++i)
        QCOMPARE(describe(message.at(i).toVariant()), describe(expected.at(i)));
    // Starting at value 1 must equal the full list without its first entry, also when later values
    // refer back to the one left out.
    QCOMPARE(message.toVariantList(1), expected.mid(1));
    // One past the end gives an invalid value, so callers can test the result rather than the
    // index.
    QVERIFY(!message.at(message.size()).isValid());
}

void tst_Amf0Message::readsValuesInPlace_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<Kind>("kind");
    // Rows for Null, Amf3 and Missing leave this empty, because their branches in the test do not
    // read it.
    QTest::addColumn<QVariant>("scalar"); // the number, bool or text; the count for containers
    const QByteArray connect = amf0samples::connectCommand().bytes;

    QTest::newRow("command name") << connect << 0 << QStringList() << Kind::String
                                  << QVariant(QStringLiteral("connect"));
    QTest::newRow("transaction id") << connect << 1 << QStringList() << Kind::Number << QVariant(1.0);
    QTest::newRow("command object property")
        << connect << 2 << QStringList{QStringLiteral("app")} << Kind::String
        << amf0samples::connectCommand().values.at(2).toMap().value(QStringLiteral("app"));
    QTest::newRow("absent property") << connect << 2 << QStringList{QStringLiteral("nope")} << Kind::Missing
                                     << QVariant();
    QTest::newRow("property of a string")
        << connect << 0 << QStringList{QStringLiteral("a")} << Kind::Missing << QVariant();
    QTest::newRow("past the last value") << connect << 99 << QStringList() << Kind::Missing << QVariant();
    QTest::newRow("repeated key reads its last value")
        << duplicateKeys() << 0 << QStringList{QStringLiteral("z")} << Kind::Number << QVariant(2.0);
    QTest::newRow("repeated key counts twice") << duplicateKeys() << 0 << QStringList() << Kind::Object << QVariant(3);
    // Value 2 is a reference to the array, "#1" is its second item, which is a reference to the
    // object, and b there holds "x".
    QTest::newRow("reference reads as its object")
        << referenceMessage() << 2 << QStringList{QStringLiteral("#1"), QStringLiteral("b")} << Kind::String
        << QVariant(QStringLiteral("x"));
    QTest::newRow("array items") << referenceMessage() << 1 << QStringList() << Kind::StrictArray << QVariant(2);
    QTest::newRow("array item past the end")
        << referenceMessage() << 1 << QStringList{QStringLiteral("#2")} << Kind::Missing << QVariant();
    QTest::newRow("typed object field")
        << QByteArray(AmfBytes().typed(QStringLiteral("x.T")).key(QStringLiteral("s")).boolean(true).objectEnd()) << 0
        << QStringList{QStringLiteral("s")} << Kind::Boolean << QVariant(true);
    // The declared count is 0 though one entry follows, so the entry must be found from the wire
    // and not from the count.
    QTest::newRow("ecma array item") << QByteArray(
                                            AmfBytes().ecmaArray(0).key(QStringLiteral("0")).number(-4).objectEnd())
                                     << 0 << QStringList{QStringLiteral("0")} << Kind::Number << QVariant(-4.0);
    QTest::newRow("null") << AmfBytes().null().bytes() << 0 << QStringList() << Kind::Null << QVariant();
    QTest::newRow("AMF3 value") << hex("11 04 05") << 0 << QStringList() << Kind::Amf3 << QVariant();
}

void tst_Amf0Message::readsValuesInPlace()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, value);
    QFETCH(QStringList, path);
    QFETCH(Kind, kind);
    QFETCH(QVariant, scalar);
    const Amf0Message message(bytes);
    QCOMPARE(message.error(), DecodeError::None);
    // A value index past the end, as in the row with 99, gives a Missing value here and not a
    // failure.
    const Amf0Value v = follow(message.at(value), path);
    QCOMPARE(v.kind(), kind);
    switch (kind) {
    case Kind::String:
        QCOMPARE(v.toString(), scalar.toString());
        QCOMPARE(v.utf8(), scalar.toString().toUtf8());
        // Asking for the wrong type gives a neutral result: 0 for a string read as a number and,
        // in the next case, empty bytes for a number read as text.
        QCOMPARE(v.toNumber(), 0.0);
        break;
    case Kind::Number:
        QCOMPARE(v.toNumber(), scalar.toDouble());
        QVERIFY(v.utf8().isEmpty());
        break;
    case Kind::Boolean:
        QCOMPARE(v.toBool(), scalar.toBool());
        break;
    case Kind::Object:
    case Kind::StrictArray:
        QCOMPARE(v.count(), scalar.toInt());
        break;
    case Kind::Missing:
        QVERIFY(!v.isValid());
        QCOMPARE(v.count(), 0);
        QVERIFY(!v.toVariant().isValid());
        break;
    // Null and Amf3 have no scalar to compare here; the comparison with the tree below covers
    // them.
    default:
        break;
    }
    // In place or built, the value is the same.
    if (kind != Kind::Missing) {
        // The same path is walked again through the reader's tree. Typed objects and ECMA arrays
        // are wrapped in their own types there, so their fields must be unwrapped before the
        // lookup, while a plain object is a map. Missing values are left out, since the switch has
        // already checked that they give an invalid variant.
        Amf0Reader reader(bytes);
        const QVariantList all = reader.readAll();
        QVariant expected = all.value(value);
        for (const QString &step : path)
            expected = step.startsWith(QLatin1Char('#'))    ? expected.toList().value(step.mid(1).toInt())
                       : expected.canConvert<TypedObject>() ? expected.value<TypedObject>().fields.value(step)
                       : expected.canConvert<EcmaArray>()   ? expected.value<EcmaArray>().items.value(step)
                                                            : expected.toMap().value(step);
        QCOMPARE(describe(v.toVariant()), describe(expected));
    }
}

// The key kind comes first and last, with an array between, so the test shows that order and
// repeats survive and that the array's items are not reported as properties.
void tst_Amf0Message::propertiesComeInWireOrder()
{
    const QByteArray bytes = AmfBytes()
                                 .typed(QStringLiteral("x.Shape"))
                                 .key(QStringLiteral("kind"))
                                 .string(QStringLiteral("pen"))
                                 .key(QStringLiteral("id"))
                                 .number(4)
                                 .key(QStringLiteral("points"))
                                 .strictArray(2)
                                 .number(1)
                                 .number(2)
                                 .key(QStringLiteral("kind"))
                                 .string(QStringLiteral("line"))
                                 .objectEnd();
    const Amf0Message message(bytes);
    QCOMPARE(message.error(), DecodeError::None);
    const Amf0Value shape = message.at(0);
    QCOMPARE(shape.alias(), QByteArrayView("x.Shape"));
    QStringList keys;
    QList<Kind> kinds;
    shape.forEachProperty([&](QByteArrayView key, const Amf0Value &value) {
        keys << QString::fromUtf8(key);
        kinds << value.kind();
    });
    // The extra parentheses keep the commas inside the braces from being taken as macro arguments.
    QCOMPARE(keys, (QStringList{QStringLiteral("kind"), QStringLiteral("id"), QStringLiteral("points"),
                                QStringLiteral("kind")}));
    QCOMPARE(kinds, (QList<Kind>{Kind::String, Kind::Number, Kind::StrictArray, Kind::String}));
    QCOMPARE(shape.property("points").item(1).toNumber(), 2.0);
    // Lookup by name gives the last kind, "line", although the walk above met "pen" first.
    QCOMPARE(shape.property("kind").toString(), QStringLiteral("line"));
}

void tst_Amf0Message::stringsStayTheirBytes()
{
    // Bytes that are no UTF-8 stay as they came; as text they are replaced, as the tree has them.
    const QByteArray bad("a\xff\xfe", 3);
    // The string is written by hand as marker 02, a 16-bit length of 3 and the raw bytes, because
    // a QString could not carry ff and fe through to the wire unchanged. The valid string after it
    // shows that reading goes on correctly.
    const QByteArray bytes = AmfBytes().byte(0x02).u16(quint16(bad.size())).raw(bad).string(QStringLiteral("سلام"));
    const Amf0Message message(bytes);
    QCOMPARE(message.error(), DecodeError::None);
    QCOMPARE(message.at(0).utf8(), QByteArrayView(bad));
    QCOMPARE(message.at(0).toString(), QString::fromUtf8(bad));
    QCOMPARE(message.at(0).toVariant(), QVariant(QString::fromUtf8(bad)));
    QCOMPARE(message.at(1).toString(), QStringLiteral("سلام"));
}

void tst_Amf0Message::errorsMatchTheReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<DecodeError>("error");
    // How many complete top-level values come before the failure; these stay readable.
    QTest::addColumn<int>("valuesBefore");
    QByteArray deep;
    // Builds 65 strict arrays of one item, each inside the one before, with a null at the centre.
    // The data is otherwise well formed, so only the depth can make it fail.
    for (int i = 0; i < 65; ++i)
        deep += hex("0a 00000001");
    deep += hex("05");
    // The boolean true is complete. The object then reads a=true and stops after a key length of 1
    // with no key byte, so just one value counts.
    QTest::newRow("cut inside an object after a value")
        << hex("0101 03 0001 61 0101 0001") << DecodeError::Truncated << 1;
    // The count claims 2147483647 items where a single null follows.
    QTest::newRow("strict array count beyond the input") << hex("0a 7fffffff 05") << DecodeError::Truncated << 0;
    QTest::newRow("nesting past the bound") << deep << DecodeError::TooDeep << 0;
    // Property m refers to index 0, the very object that is still open, so it has no finished
    // value to point to.
    QTest::newRow("reference to the object being read")
        << hex("03 0001 6d 07 0000 000009") << DecodeError::BadReference << 0;
    QTest::newRow("unknown marker after values") << hex("0101 02 0001 61 ff") << DecodeError::UnknownMarker << 2;
    // After a null comes an AMF3 string whose length byte 07 means 7 >> 1 = 3 bytes, but only one
    // is there.
    QTest::newRow("AMF3 value cut") << hex("05 11 06 07 61") << DecodeError::Truncated << 1;
}

void tst_Amf0Message::errorsMatchTheReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(DecodeError, error);
    QFETCH(int, valuesBefore);
    const Amf0Message message(bytes);
    QCOMPARE(message.error(), error);
    QCOMPARE(message.size(), valuesBefore);
    // The broken value itself is not handed out: the index right after the last complete value is
    // invalid.
    QVERIFY(!message.at(valuesBefore).isValid());
    Amf0Reader reader(bytes);
    const QVariantList values = reader.readAll();
    QCOMPARE(reader.error(), error);
    // Both decoders must stop at the same byte, not only report the same error.
    QCOMPARE(message.position(), reader.position());
    QCOMPARE(message.toVariantList(), values);
}

// Runs the class with a QCoreApplication, so no display is needed. The moc file is included after
// it because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_Amf0Message)
#include "tst_Amf0Message.moc"
