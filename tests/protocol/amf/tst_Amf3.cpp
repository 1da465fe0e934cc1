/*
 * Pins the AMF3 reader and writer to exact bytes and checks the reference tables, class entries,
 * decoding limits and the switch from AMF0. Small helpers build value trees, and write3() and
 * decodeOne() pass one value through a fresh writer or reader, so tables start empty each time.
 * The table-driven tests take hex rows from their data functions and compare bytes as hex and
 * trees through describe(). The class registry is the one state shared between tests: a test adds
 * its entries before it encodes or decodes, and cleanup() empties the registry afterwards.
 */
#include "Amf0Samples.h"

#include "protocol/amf/Amf0.h"
#include "protocol/amf/Amf3Reader.h"
#include "protocol/amf/Amf3Writer.h"
#include "protocol/amf/ClassRegistry.h"

#include <QSize>
#include <QTest>

using namespace ozo::amf;
using amf0samples::describe;
using amf0samples::utc;

namespace {

/// A value type of the program whose class writes its own body.
struct TestPoint
{
    double x = 0;
    double y = 0;
    QString label;
    // QVariant compares user types through this operator, so the QCOMPAREs on lists of points
    // depend on it. Exact comparison of doubles is right here because AMF3 carries all 64 bits.
    bool operator==(const TestPoint &o) const { return x == o.x && y == o.y && label == o.label; }
};

} // namespace

// Both macros specialise a template and so stand outside the unnamed namespace. TestPoint has to
// fit in a QVariant, and DecodeError in a test table column.
Q_DECLARE_METATYPE(TestPoint)
Q_DECLARE_METATYPE(ozo::amf::DecodeError)

namespace {

// fromHex() skips characters that are not hex digits, which lets the rows group bytes with spaces.
// A mistyped letter is skipped just as silently and shifts the digits around it.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// Undefined needs its own wrapped type because the invalid QVariant already stands for null; the
// two have different markers, 00 and 01.
QVariant undefinedValue()
{
    return QVariant::fromValue(Undefined{});
}

// Marks the map as an associative array. Without the wrapper the same items would be written as an
// anonymous object.
QVariant ecma(const QVariantMap &items)
{
    return QVariant::fromValue(EcmaArray{items});
}

// An object with a class name but no C++ type behind it, which is also what the reader gives for
// an alias the registry doesn't list.
QVariant typed(const QString &alias, const QVariantMap &fields)
{
    return QVariant::fromValue(TypedObject{alias, fields});
}

QVariant point(double x, double y, const QString &label)
{
    return QVariant::fromValue(TestPoint{x, y, label});
}

// A new writer for each call, so any reference in the result points to something inside the same
// value. Without `error` a failed write is not reported; the tests that care pass it.
QByteArray write3(const QVariant &value, bool *error = nullptr)
{
    Amf3Writer writer;
    writer.write(value);
    if (error)
        *error = writer.hasError();
    return writer.take();
}

// Reads one value with fresh tables and stores the outcome in `error`, which must not be null.
// Bytes left over are not checked; tests that need that make their own reader and ask atEnd().
QVariant decodeOne(const QByteArray &bytes, DecodeError *error, DecodeLimits limits = {})
{
    Amf3Reader reader(bytes, limits);
    const QVariant value = reader.read();
    *error = reader.error();
    return value;
}

/// The body of "test.Point": two doubles, then the label as an AMF3 value (which shares the tables).
void registerExternalPoint()
{
    // Only the two external callbacks are set, so this class always goes through its own body
    // format and not through a member map.
    ClassRegistry::Entry entry;
    entry.alias = QStringLiteral("test.Point");
    // Links the C++ type to the alias, which is how the writer gets from a QVariant holding a
    // TestPoint to this entry.
    entry.metaTypeId = qMetaTypeId<TestPoint>();
    entry.readExternal = [](Amf3Reader &in) {
        TestPoint p;
        // No checks between the reads: the reader remembers its first error and then gives empty
        // values, and the caller drops the point that comes out of a failed body.
        p.x = in.readDouble();
        p.y = in.readDouble();
        // Going through read() rather than a raw string keeps the label in the reader's string
        // table, so two points with the same label can share it.
        p.label = in.read().toString();
        return QVariant::fromValue(p);
    };
    entry.writeExternal = [](const QVariant &value, Amf3Writer &out) {
        const TestPoint p = value.value<TestPoint>();
        out.writeDouble(p.x);
        out.writeDouble(p.y);
        // Written as a full value with marker, matching read() on the other side. The order of the
        // three writes must stay that of the reads, since the body carries no names.
        out.write(p.label);
    };
    ClassRegistry::instance().add(entry);
}

// `depth` containers of the given kind, each holding the next; the innermost is empty.
QByteArray nested(char kind, int depth)
{
    // References make the later levels shorter: the first level writes a name or traits in full,
    // and since each call is decoded with fresh tables, slot 0 is the one the later levels refer
    // to.
    QByteArray b;
    for (int i = 0; i < depth; ++i) {
        const bool last = i + 1 == depth;
        switch (kind) {
        case 'a': // dense array of one
            b += last ? hex("09 01 01") : hex("09 03 01");
            break;
        case 'o': // anonymous object with member "c"; traits and the name by reference after the first
            // Depth 2 gives 0a 0b 01 03 63, then 0a 01: the inner object takes its traits from
            // slot 0. A middle level adds 00, the name "c" from string slot 0.
            b += last ? (i == 0 ? hex("0a 0b 01") : hex("0a 01")) : (i == 0 ? hex("0a 0b 01 03 63") : hex("0a 01 00"));
            break;
        case 'v': // object vector of one
            // The element class name "*" is spelled out at the first level and is 00, string slot
            // 0, from then on. The count comes before it, 03 for one item and 01 for none.
            b += hex(last ? "10 01 00" : "10 03 00") + (i == 0 ? hex("03 2a") : hex("00"));
            break;
        }
    }
    // A dynamic object ends with an empty name after its last member. As each object is the last
    // member of the one around it, all the ends pile up here, one per level.
    if (kind == 'o') {
        for (int i = 0; i < depth; ++i)
            b += hex("01");
    }
    return b;
}

} // namespace

/// Byte-exact AMF3 encoding and decoding, the reference tables, externalizable classes, the bounds
/// on hostile input and the switch from AMF0.
class tst_Amf3 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void encode_data();
    void encode();
    void decode_data();
    void decode();

    void stringTableCoversValuesNamesAndClassNames();
    void objectReferencesFollowReadingOrder();
    void traitsReferenceKeepsClassAndMembers();

    void externalizableRoundTrip();
    void externalizableErrors_data();
    void externalizableErrors();

    void unknownAliasStaysTypedObject();
    void registeredAliasDecodesThroughItsEntry();
    void registeredTypeEncodesUnderItsAlias();

    void everyPrefixIsTruncated_data();
    void everyPrefixIsTruncated();
    void errors_data();
    void errors();
    void hostileCountsFailBeforeReading_data();
    void hostileCountsFailBeforeReading();
    void errorIsSticky();

    void depthBound_data();
    void depthBound();
    void tablesAreBounded();
    void referencesCannotBlowUpTheTree();
    void stringReferencesCountTowardsTheExpansion();
    void referencesCannotNestDeeperThanTheBound();

    void amf0SwitchSharesTablesPerReader();
    void amf0WriterWritesAmf3BehindTheMarker();
    void amf0AndAmf3ShareTheDepthBound();

    void writerFlagsWhatItCannotWrite();
};

void tst_Amf3::cleanup()
{
    // Qt Test calls this after each test function and each data row. An entry left in the
    // process-wide registry would change how a later row reads or writes the same class.
    ClassRegistry::instance().clear();
}

// Each row pins the exact bytes for one value. The reader gives numbers as double, so rows that
// start from another C++ number type can't get the same tree back and say false in the last
// column.
void tst_Amf3::encode_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("bytes");
    // Whether reading the bytes gives the same tree back (not for types that read back as others).
    QTest::addColumn<bool>("readsBack");

    QTest::newRow("undefined") << undefinedValue() << hex("00") << true;
    QTest::newRow("null") << QVariant() << hex("01") << true;
    QTest::newRow("nullptr") << QVariant::fromValue(nullptr) << hex("01") << false;
    QTest::newRow("false") << QVariant(false) << hex("02") << true;
    QTest::newRow("true") << QVariant(true) << hex("03") << true;
    QTest::newRow("integer 0") << QVariant(0.0) << hex("04 00") << true;
    QTest::newRow("integer 127, one byte") << QVariant(127.0) << hex("04 7f") << true;
    // Integers go out in groups of 7 bits, highest first, with the top bit meaning that more
    // follows: 128 is 1 * 128 + 0, hence 81 00.
    QTest::newRow("integer 128, two bytes") << QVariant(128.0) << hex("04 81 00") << true;
    QTest::newRow("integer 16383") << QVariant(16383.0) << hex("04 ff 7f") << true;
    QTest::newRow("integer 16384, three bytes") << QVariant(16384.0) << hex("04 81 80 00") << true;
    QTest::newRow("integer 2097151") << QVariant(2097151.0) << hex("04 ff ff 7f") << true;
    // The fourth byte carries 8 bits and has no continuation bit, so four bytes hold 7 + 7 + 7 + 8
    // = 29 bits, and 2^21 is the first value that needs all four.
    QTest::newRow("integer 2097152, four bytes") << QVariant(2097152.0) << hex("04 80 c0 80 00") << true;
    QTest::newRow("integer largest") << QVariant(268435455.0) << hex("04 bf ff ff ff") << true;
    // Negative numbers are 29-bit two's complement. The range is -268435456 to 268435455, and a
    // number outside it has to be written as a double.
    QTest::newRow("integer -1") << QVariant(-1.0) << hex("04 ff ff ff ff") << true;
    QTest::newRow("integer smallest") << QVariant(-268435456.0) << hex("04 c0 80 80 00") << true;
    QTest::newRow("int type") << QVariant(5) << hex("04 05") << false;
    QTest::newRow("qint64 beyond 29 bits is a double")
        << QVariant(qlonglong(1) << 40) << hex("05 4270000000000000") << false;
    // Every C++ number type goes out by its value alone: an integer when it fits 29 bits.
    QTest::newRow("uint type") << QVariant(uint(268435455u)) << hex("04 bf ff ff ff") << false;
    QTest::newRow("uint beyond 29 bits is a double")
        << QVariant(uint(4294967295u)) << hex("05 41efffffffe00000") << false;
    QTest::newRow("qint64 smallest integer") << QVariant(qlonglong(-268435456)) << hex("04 c0 80 80 00") << false;
    QTest::newRow("qint64 below the smallest integer")
        << QVariant(qlonglong(-268435457)) << hex("05 c1b0000001000000") << false;
    QTest::newRow("quint64 within 29 bits") << QVariant(qulonglong(300)) << hex("04 82 2c") << false;
    // 2^63 has an exact double, so the row also shows that the value is not pushed through a
    // signed 64-bit integer, where it would turn negative.
    QTest::newRow("quint64 beyond 29 bits is a double")
        << QVariant(qulonglong(1) << 63) << hex("05 43e0000000000000") << false;
    // The value decides, not the type: a float without a fraction is written as an integer, while
    // 0.25 in the next row must be a double.
    QTest::newRow("float whole is an integer") << QVariant(2.0f) << hex("04 02") << false;
    QTest::newRow("float fraction") << QVariant(0.25f) << hex("05 3fd0000000000000") << false;
    QTest::newRow("just past the largest integer") << QVariant(268435456.0) << hex("05 41b0000000000000") << true;
    QTest::newRow("double") << QVariant(1.5) << hex("05 3ff8000000000000") << true;
    // Integer 0 has no sign, so negative zero must take the double form even though it compares
    // equal to 0.
    QTest::newRow("double negative zero") << QVariant(-0.0) << hex("05 8000000000000000") << true;
    QTest::newRow("double NaN") << QVariant(std::nan("")) << hex("05 7ff8000000000000") << true;
    // Length 0 with the inline bit set is 01. An empty string is written this way each time and
    // takes no slot in the string table.
    QTest::newRow("string empty") << QVariant(QStringLiteral("")) << hex("06 01") << true;
    QTest::newRow("string") << QVariant(QStringLiteral("abc")) << hex("06 07 616263") << true;
    // The header counts UTF-8 bytes: four letters of two bytes make 8, and 8 * 2 + 1 = 17, or 11
    // in hex.
    QTest::newRow("string utf-8") << QVariant(QStringLiteral("سلام")) << hex("06 11 d8b3d984d8a7d985") << true;
    // 64 * 2 + 1 = 129 no longer fits in 7 bits, so the header itself takes two bytes, 81 01. The
    // shift by one makes 63 the longest length with a one-byte header.
    QTest::newRow("string length in two bytes")
        << QVariant(QString(64, u'x')) << hex("06 81 01") + QByteArray(64, 'x') << true;
    // "a" takes slot 0 and "b" slot 1, so each later "a" is 06 00. The two empty strings at the
    // end are both spelled out.
    QTest::newRow("strings referred to after the first")
        << QVariant(QVariantList{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a"),
                                 QStringLiteral(""), QStringLiteral("")})
        << hex("09 0d 01 06 03 61 06 00 06 03 62 06 00 06 01 06 01") << true;
    QTest::newRow("string list") << QVariant(QStringList{QStringLiteral("b"), QStringLiteral("b")})
                                 << hex("09 05 01 06 03 62 06 00") << false;
    QTest::newRow("date") << QVariant(utc(1700000000000)) << hex("08 01 4278bcfe56800000") << true;
    // An invalid QDateTime has no millisecond count; it goes out as NaN and reads back as invalid.
    QTest::newRow("date invalid") << QVariant(QDateTime()) << hex("08 01 7ff8000000000000") << true;
    QTest::newRow("byte array") << QVariant(hex("010203")) << hex("0c 07 010203") << true;
    QTest::newRow("byte array empty") << QVariant(QByteArray()) << hex("0c 01") << true;
    QTest::newRow("array empty") << QVariant(QVariantList()) << hex("09 01 01") << true;
    QTest::newRow("array of arrays") << QVariant(QVariantList{QVariantList{1.0}, QVariantList{2.0}})
                                     << hex("09 05 01 09 03 01 04 01 09 03 01 04 02") << true;
    // Even a key that looks like an index, "0", stays in the named part, so the dense count is 0
    // (09 01) and the keys come back as they were.
    QTest::newRow("ecma array in the named part") << ecma({{QStringLiteral("0"), 1.0}, {QStringLiteral("x"), true}})
                                                  << hex("09 01 03 30 04 01 03 78 03 01") << true;
    QTest::newRow("object") << QVariant(
                                   QVariantMap{{QStringLiteral("a"), 1.0}, {QStringLiteral("b"), QStringLiteral("x")}})
                            << hex("0a 0b 01 03 61 04 01 03 62 06 03 78 01") << true;
    QTest::newRow("object empty") << QVariant(QVariantMap()) << hex("0a 0b 01 01") << true;
    // A QVariantHash has no fixed order, so the writer must sort the keys or the bytes would
    // differ from run to run.
    QTest::newRow("object from a hash, keys sorted")
        << QVariant(QVariantHash{{QStringLiteral("b"), 1.0}, {QStringLiteral("a"), 2.0}})
        << hex("0a 0b 01 03 61 04 02 03 62 04 01 01") << false;
    // The second object is 0a 01 for traits slot 0, 00 for the name "a" from string slot 0, 00 for
    // undefined and 01 for the end of its members.
    QTest::newRow("objects share their traits and names")
        << QVariant(QVariantList{QVariantMap{{QStringLiteral("a"), 1.0}},
                                 QVariantMap{{QStringLiteral("a"), undefinedValue()}}})
        << hex("09 05 01 0a 0b 01 03 61 04 01 01 0a 01 00 00 01") << true;
    // Header 13 is one sealed member (1 * 16) plus the bits for inline traits, 3. The object is
    // not dynamic, so no closing 01 follows the value.
    QTest::newRow("typed object, sealed members")
        << typed(QStringLiteral("x.P"), {{QStringLiteral("k"), false}}) << hex("0a 13 07 782e50 03 6b 02") << true;
    QTest::newRow("typed objects share their traits")
        << QVariant(QVariantList{typed(QStringLiteral("x.P"), {{QStringLiteral("k"), false}}),
                                 typed(QStringLiteral("x.P"), {{QStringLiteral("k"), true}})})
        << hex("09 05 01 0a 13 07 782e50 03 6b 02 0a 01 03") << true;
    // Sharing needs the same class and the same member list. Here the second object writes new
    // traits, 03 for no members, and takes only the class name from the string table.
    QTest::newRow("same class, other members, other traits")
        << QVariant(QVariantList{typed(QStringLiteral("x.P"), {{QStringLiteral("k"), false}}),
                                 typed(QStringLiteral("x.P"), {})})
        << hex("09 05 01 0a 13 07 782e50 03 6b 02 0a 03 00") << true;
    // A lookup key made by joining class and member names could treat the lists [""] and [] as
    // one; the second object would then be read with a member it does not have.
    QTest::newRow("a member named \"\" is not the same traits as no member")
        << QVariant(QVariantList{typed(QStringLiteral("x"), {{QString(), 1.0}}), typed(QStringLiteral("x"), {})})
        << hex("09 05 01 0a 13 03 78 01 04 01 0a 03 00") << true;
}

void tst_Amf3::encode()
{
    QFETCH(QVariant, value);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readsBack);
    // Starts as true so that the check below also proves that write3() stored a result.
    bool error = true;
    // Compared as spaced hex so that a failure shows which byte differs.
    QCOMPARE(write3(value, &error).toHex(' '), bytes.toHex(' '));
    QVERIFY(!error);
    if (!readsBack)
        return;
    // A reader of its own instead of decodeOne(), because atEnd() must show that the value used up
    // all its bytes.
    Amf3Reader reader(bytes);
    const QVariant back = reader.read();
    QCOMPARE(reader.error(), DecodeError::None);
    QVERIFY(reader.atEnd());
    QCOMPARE(describe(back), describe(value));
}

// Input that a reader must accept although our writer would spell it otherwise or not at all:
// whole numbers as doubles, XML, vectors, mixed arrays, repeated members and references to
// objects.
void tst_Amf3::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("double holding a whole number") << hex("05 3ff0000000000000") << QVariant(1.0);
    QTest::newRow("integer in four bytes, sign bit set") << hex("04 ff ff ff fe") << QVariant(-2.0);
    // The fourth byte counts in full, top bit included: 80 there is 128 and not a sign that a
    // fifth byte follows.
    QTest::newRow("integer in four bytes, 29th bit clear") << hex("04 80 80 80 80") << QVariant(128.0);
    QTest::newRow("string invalid utf-8 is replaced") << hex("06 05 61ff") << QVariant(QStringLiteral("a\uFFFD"));
    QTest::newRow("xml document") << hex("07 09 3c612f3e") << QVariant(QStringLiteral("<a/>"));
    QTest::newRow("xml") << hex("0b 09 3c622f3e") << QVariant(QStringLiteral("<b/>"));
    // The stored 1.5 ms becomes 1 ms, as the date type keeps whole milliseconds.
    QTest::newRow("date fraction of a millisecond dropped") << hex("08 01 3ff8000000000000") << QVariant(utc(1));
    // A finite number too large for a date gives an invalid QDateTime and no error, so the values
    // after it can still be read.
    QTest::newRow("date beyond the script range is invalid") << hex("08 01 7fefffffffffffff") << QVariant(QDateTime());
    // On the wire the named items come first, closed by an empty name, and the dense ones follow.
    // Both land in one map, the dense ones keyed "0" and "1".
    QTest::newRow("mixed array: dense items under their indexes")
        << hex("09 05 03 6e 03 01 04 01 04 02")
        << ecma({{QStringLiteral("0"), 1.0}, {QStringLiteral("1"), 2.0}, {QStringLiteral("n"), true}});
    QTest::newRow("array with named items only") << hex("09 01 03 6e 03 01") << ecma({{QStringLiteral("n"), true}});
    // Header 1b is one sealed member plus the dynamic bit: "s" is listed in the traits, then "d"
    // follows by name until the empty name. The tree doesn't record which member was which.
    QTest::newRow("object sealed and dynamic members")
        << hex("0a 1b 07 782e44 03 73 04 01 03 64 04 02 01")
        << typed(QStringLiteral("x.D"), {{QStringLiteral("d"), 2.0}, {QStringLiteral("s"), 1.0}});
    QTest::newRow("anonymous object with sealed members")
        << hex("0a 13 01 03 61 04 05") << QVariant(QVariantMap{{QStringLiteral("a"), 5.0}});
    // The second name is 00, a reference to "a" in string slot 0, so the same member is set twice
    // and the later value, 2, stays.
    QTest::newRow("repeated member keeps the last")
        << hex("0a 0b 01 03 61 04 01 00 04 02 01") << QVariant(QVariantMap{{QStringLiteral("a"), 2.0}});
    // The outer array takes object slot 0 and the object slot 1, so the reference is 1 * 2 = 02
    // with the inline bit clear. The tree holds the value again in the second place.
    QTest::newRow("object reference") << hex("09 05 01 0a 0b 01 03 61 04 01 01 0a 02")
                                      << QVariant(QVariantList{QVariantMap{{QStringLiteral("a"), 1.0}},
                                                               QVariantMap{{QStringLiteral("a"), 1.0}}});
    QTest::newRow("array reference") << hex("09 05 01 09 03 01 04 01 09 02")
                                     << QVariant(QVariantList{QVariantList{1.0}, QVariantList{1.0}});
    QTest::newRow("date reference") << hex("09 05 01 08 01 4278bcfe56800000 08 02")
                                    << QVariant(QVariantList{utc(1700000000000), utc(1700000000000)});
    QTest::newRow("byte array reference")
        << hex("09 05 01 0c 05 aabb 0c 02") << QVariant(QVariantList{hex("aabb"), hex("aabb")});
    // The two XML markers share the object table: text stored under 07 can be referred to under
    // 0b.
    QTest::newRow("xml reference") << hex("09 05 01 07 05 6869 0b 02")
                                   << QVariant(QVariantList{QStringLiteral("hi"), QStringLiteral("hi")});
    QTest::newRow("vector of int") << hex("0d 05 00 00000001 ffffffff") << QVariant(QVariantList{1.0, -1.0});
    // The fixed flag is read but leaves no trace in the list. The same four bytes mean -1 in the
    // int vector above and 4294967295 here.
    QTest::newRow("vector of uint, fixed") << hex("0e 03 01 ffffffff") << QVariant(QVariantList{4294967295.0});
    QTest::newRow("vector of double") << hex("0f 03 00 3ff8000000000000") << QVariant(QVariantList{1.5});
    // An object vector names its element class before the items, here "*", and each item then
    // carries its own marker.
    QTest::newRow("vector of objects") << hex("10 05 00 03 2a 04 01 06 03 61")
                                       << QVariant(QVariantList{1.0, QStringLiteral("a")});
    QTest::newRow("vector empty") << hex("0d 01 00") << QVariant(QVariantList());
    QTest::newRow("vector reference") << hex("09 05 01 0d 03 00 00000007 0d 02")
                                      << QVariant(QVariantList{QVariantList{7.0}, QVariantList{7.0}});
}

void tst_Amf3::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QVariant, value);
    Amf3Reader reader(bytes);
    const QVariant decoded = reader.read();
    QCOMPARE(reader.error(), DecodeError::None);
    QVERIFY(reader.atEnd());
    QCOMPARE(describe(decoded), describe(value));
    // QDateTime equality looks at the instant and not the time spec, so UTC is checked on its own.
    // Invalid dates are left out.
    if (decoded.typeId() == QMetaType::QDateTime && decoded.toDateTime().isValid())
        QCOMPARE(decoded.toDateTime().timeSpec(), Qt::UTC);
}

void tst_Amf3::stringTableCoversValuesNamesAndClassNames()
{
    // One table for class names, member names and string values, in the order they are first written.
    const QVariant value = QVariantList{typed(QStringLiteral("k"), {{QStringLiteral("v"), QStringLiteral("k")}}),
                                        QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}}};
    // "k" takes slot 0 as the class name and "v" slot 1 as the member name. The anonymous class
    // name of the second object is empty and takes no slot, so 00 and 02 still mean "k" and "v".
    const QByteArray bytes = hex("09 05 01"
                                 "0a 13 03 6b 03 76 06 00" // class "k", member "v", value "k" by reference
                                 "0a 0b 01 00 06 02 01");  // member "k" and value "v" by reference
    QCOMPARE(write3(value).toHex(' '), bytes.toHex(' '));
    DecodeError error;
    QCOMPARE(describe(decodeOne(bytes, &error)), describe(value));
    QCOMPARE(error, DecodeError::None);
    // The empty string takes no slot: "" then "x" then a reference to slot 0 is "x".
    QCOMPARE(describe(decodeOne(hex("09 07 01 06 01 06 03 78 06 00"), &error)),
             describe(QVariantList{QStringLiteral(""), QStringLiteral("x"), QStringLiteral("x")}));
    QCOMPARE(error, DecodeError::None);
}

void tst_Amf3::objectReferencesFollowReadingOrder()
{
    // Slots in the order the values start: the outer array 0, the date 1, the inner array 2, the
    // object inside it 3. Strings never take an object slot.
    const QByteArray bytes = hex("09 0b 01"
                                 "08 01 0000000000000000"
                                 "09 03 01 0a 0b 01 03 61 06 03 78 01"
                                 "0a 06"   // the object
                                 "09 04"   // the inner array
                                 "08 02"); // the date
    // A reference is the slot number times two, with the inline bit clear: 06 is slot 3, 04 is
    // slot 2 and 02 is slot 1.
    const QVariantMap object{{QStringLiteral("a"), QStringLiteral("x")}};
    DecodeError error;
    const QVariant value = decodeOne(bytes, &error);
    QCOMPARE(error, DecodeError::None);
    QCOMPARE(describe(value),
             describe(QVariantList{utc(0), QVariantList{object}, object, QVariantList{object}, utc(0)}));
}

void tst_Amf3::traitsReferenceKeepsClassAndMembers()
{
    // The second object names no class and no members: they come from traits slot 0; its own
    // dynamic members are its own.
    const QByteArray bytes = hex("09 05 01"
                                 "0a 1b 07 782e44 03 73 04 01 03 64 04 02 01"
                                 "0a 01 04 03 03 65 04 04 01");
    DecodeError error;
    // The first object stores class "x.D" with the sealed member "s" in traits slot 0. The second
    // is 0a 01, then the value 3 for "s" without its name, then its own "e" and the closing 01.
    const QVariant value = decodeOne(bytes, &error);
    QCOMPARE(error, DecodeError::None);
    QCOMPARE(
        describe(value),
        describe(QVariantList{typed(QStringLiteral("x.D"), {{QStringLiteral("s"), 1.0}, {QStringLiteral("d"), 2.0}}),
                              typed(QStringLiteral("x.D"), {{QStringLiteral("s"), 3.0}, {QStringLiteral("e"), 4.0}})}));
}

void tst_Amf3::externalizableRoundTrip()
{
    // Must come before write3(): without the entry the writer has neither an alias nor a body
    // writer for TestPoint.
    registerExternalPoint();
    // Both labels are "a", so the second body can show that the callbacks work on the same string
    // table as the rest of the message.
    const QVariantList points{point(1.5, -2, QStringLiteral("a")), point(0, 3, QStringLiteral("a"))};
    const QByteArray bytes = hex("09 05 01"
                                 "0a 07 15 746573742e506f696e74 3ff8000000000000 c000000000000000 06 03 61"
                                 "0a 01 0000000000000000 4008000000000000 06 02"); // traits and label by reference
    // The class name takes string slot 0 and the first label slot 1, which is why the second label
    // is 06 02. The second head shrinks to 0a 01, the traits by reference.
    bool error = true;
    QCOMPARE(write3(points, &error).toHex(' '), bytes.toHex(' '));
    QVERIFY(!error);
    DecodeError decodeError;
    const QVariant back = decodeOne(bytes, &decodeError);
    QCOMPARE(decodeError, DecodeError::None);
    QCOMPARE(back.toList(), points);

    // An externalizable object takes an object slot like any other; a reference gives its value.
    const QByteArray withReference =
        hex("09 05 01 0a 07 15 746573742e506f696e74 0000000000000000 0000000000000000 06 01 0a 02");
    QCOMPARE(decodeOne(withReference, &decodeError).toList(),
             (QVariantList{point(0, 0, QStringLiteral("")), point(0, 0, QStringLiteral(""))}));
    QCOMPARE(decodeError, DecodeError::None);
}

void tst_Amf3::externalizableErrors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<DecodeError>("error");
    // "test.Point" as an externalizable object head.
    const QByteArray head = hex("0a 07 15 746573742e506f696e74");
    // The body of an externalizable object has no length in front of it, so without a body reader
    // there is no way to find where it ends, and the whole decode has to stop.
    QTest::newRow("unlisted class") << hex("0a 07 03 58 00") << DecodeError::Unsupported;
    QTest::newRow("listed without a body reader") << hex("0a 07 09 782e5077 00") << DecodeError::Unsupported;
    QTest::newRow("body cut") << head + hex("3ff8000000000000 c000") << DecodeError::Truncated;
    // The label claims two bytes and one is there. The error arises in the nested read() and must
    // still come out of the outer one.
    QTest::newRow("body value cut") << head + hex("3ff8000000000000 c000000000000000 06 05 61")
                                    << DecodeError::Truncated;
    QTest::newRow("body reader refuses") << hex("0a 07 0b 782e426164") << DecodeError::TooLarge;
}

void tst_Amf3::externalizableErrors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(DecodeError, error);
    // Entries are added for each row again, since cleanup() empties the registry between rows.
    registerExternalPoint();
    // Listed with a member-map converter but no body reader. That converter must not be used for
    // an externalizable object, which has no member map to give it.
    ClassRegistry::instance().add({QStringLiteral("x.Pw"), 0, [](const QVariantMap &) { return QVariant(1.0); }, {}});
    ClassRegistry::Entry refusing;
    refusing.alias = QStringLiteral("x.Bad");
    // The callback returns a valid value after failing on purpose. The test expects that value to
    // be dropped, so the reader's error wins over what the callback returns.
    refusing.readExternal = [](Amf3Reader &in) {
        in.fail(DecodeError::TooLarge);
        return QVariant(1.0);
    };
    ClassRegistry::instance().add(refusing);
    DecodeError got;
    const QVariant value = decodeOne(bytes, &got);
    QCOMPARE(got, error);
    QVERIFY(!value.isValid());
}

void tst_Amf3::unknownAliasStaysTypedObject()
{
    // The registry is not empty on purpose: if the lookup matched the wrong alias, the result
    // would be 42 instead of the typed object.
    ClassRegistry::instance().add(
        {QStringLiteral("x.Known"), 0, [](const QVariantMap &) { return QVariant(42.0); }, {}});
    const QByteArray bytes = hex("0a 13 13 782e556e6b6e6f776e 03 61 04 01");
    DecodeError error;
    const QVariant value = decodeOne(bytes, &error);
    QCOMPARE(error, DecodeError::None);
    QCOMPARE(value.typeId(), qMetaTypeId<TypedObject>());
    QCOMPARE(value, typed(QStringLiteral("x.Unknown"), {{QStringLiteral("a"), 1.0}}));
    // Writing the value again gives the same bytes, so an object of a class we don't know can be
    // passed on without loss.
    QCOMPARE(write3(value).toHex(' '), bytes.toHex(' '));
}

void tst_Amf3::registeredAliasDecodesThroughItsEntry()
{
    QVariantMap seen;
    // The converter keeps a reference to the local `seen`, so the entry must not be used once this
    // test returns; cleanup() removes it.
    ClassRegistry::instance().add(
        {QStringLiteral("x.Point"),
         qMetaTypeId<TestPoint>(),
         [&seen](const QVariantMap &fields) {
             seen = fields;
             return QVariant::fromValue(TestPoint{
                 fields.value(QStringLiteral("x")).toDouble(), fields.value(QStringLiteral("y")).toDouble(), {}});
         },
         {}});
    // Sealed "y" and a dynamic "x", then the same object by reference.
    const QByteArray bytes = hex("09 05 01 0a 1b 0f 782e506f696e74 03 79 04 02 03 78 04 01 01 0a 02");
    DecodeError error;
    const QVariant value = decodeOne(bytes, &error);
    QCOMPARE(error, DecodeError::None);
    // Sealed and dynamic members have been merged into one map before the converter sees them, so
    // it need not know how the sender declared its class.
    QCOMPARE(seen, (QVariantMap{{QStringLiteral("x"), 1.0}, {QStringLiteral("y"), 2.0}}));
    // The reference gives the converted point too, not the raw typed object.
    QCOMPARE(value.toList(),
             (QVariantList{QVariant::fromValue(TestPoint{1, 2, {}}), QVariant::fromValue(TestPoint{1, 2, {}})}));
}

void tst_Amf3::registeredTypeEncodesUnderItsAlias()
{
    // The writer finds the entry by the C++ type of the value and writes the member map this
    // callback returns. The label is missing from that map and so never reaches the wire.
    ClassRegistry::instance().add({QStringLiteral("x.Point"), qMetaTypeId<TestPoint>(), {}, [](const QVariant &v) {
                                       const TestPoint p = v.value<TestPoint>();
                                       return QVariantMap{{QStringLiteral("x"), p.x}, {QStringLiteral("y"), p.y}};
                                   }});
    bool error = true;
    // Header 23 is two sealed members (2 * 16) plus 3. The names "x" and "y" come first in key
    // order, then the values: 1 as an integer and 2.5 as a double.
    QCOMPARE(write3(QVariant::fromValue(TestPoint{1, 2.5, {}}), &error).toHex(' '),
             hex("0a 23 0f 782e506f696e74 03 78 03 79 04 01 05 4004000000000000").toHex(' '));
    QVERIFY(!error);
}

void tst_Amf3::everyPrefixIsTruncated_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Written by Amf3Writer, so writing what was read must give the same bytes.
    QTest::addColumn<bool>("fromWriter");

    // What the gateway's answers hold: a user record, a file listing, running-session rows.
    const TypedObject user{QStringLiteral("User"),
                           {{QStringLiteral("username"), QStringLiteral("sara.k")},
                            {QStringLiteral("firstName"), QStringLiteral("سارا")},
                            {QStringLiteral("lastName"), QStringLiteral("کریمی ")},
                            {QStringLiteral("role"), 1.0},
                            {QStringLiteral("gender"), 2.0},
                            {QStringLiteral("emailAddress"), QVariant()},
                            {QStringLiteral("status"), 1.0},
                            {QStringLiteral("institutionId"), 3.0},
                            {QStringLiteral("institutionName"), QStringLiteral("دانشگاه")},
                            {QStringLiteral("photo"), hex("89504e470d0a1a0a0000000d49484452")}}};
    QTest::newRow("user record") << write3(QVariant::fromValue(user)) << true;

    QVariantList files;
    // The added 0.5 keeps the size out of the integer form, 1048576.5 for the first file, so
    // prefixes also cut through doubles. The three objects have the same members, which brings
    // traits references in.
    for (int i = 0; i < 3; ++i) {
        files << QVariant::fromValue(TypedObject{QStringLiteral("File"),
                                                 {{QStringLiteral("name"), QStringLiteral("slides-%1.pdf").arg(i)},
                                                  {QStringLiteral("size"), 1048576.0 * (i + 1) + 0.5},
                                                  {QStringLiteral("isDirectory"), i == 2},
                                                  {QStringLiteral("modifiedDate"), utc(1700000000000 + i)},
                                                  {QStringLiteral("isAvailableOnline"), true}}});
    }
    QTest::newRow("file listing") << write3(files) << true;

    const QVariantMap row{
        {QStringLiteral("classSessionForNow"), 12.0},
        {QStringLiteral("courseName"), QStringLiteral("ریاضی ۲")},
        {QStringLiteral("sessionForNow"),
         QVariantMap{{QStringLiteral("mustBeginDate"),
                      QVariantMap{{QStringLiteral("hour"), 9.0}, {QStringLiteral("minute"), 5.0}}},
                     {QStringLiteral("mustEndDate"),
                      QVariantMap{{QStringLiteral("hour"), 10.0}, {QStringLiteral("minute"), 30.0}}}}}};
    // The same row twice fills the message with repeated names and strings, so many of the cuts
    // fall on or next to references.
    QTest::newRow("running sessions") << write3(QVariantList{row, row}) << true;

    // The types only a reader meets: XML, a vector, a mixed array, sealed plus dynamic members, a reference.
    QTest::newRow("reader-only types") << hex("09 0b 01"
                                              "07 09 3c612f3e"
                                              "0d 05 00 00000001 ffffffff"
                                              "09 05 03 6e 03 01 04 01 04 02"
                                              "0a 1b 07 782e44 03 73 04 01 03 64 04 02 01"
                                              "0d 04")
                                       << false;
    // Filled in once the class is listed.
    QTest::newRow("externalizable points") << QByteArray() << true;
}

void tst_Amf3::everyPrefixIsTruncated()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fromWriter);
    registerExternalPoint();
    // The row comes in empty because its bytes need the registered class, and the data function
    // runs before that class is listed.
    if (bytes.isEmpty())
        bytes = write3(QVariantList{point(1, 2, QStringLiteral("p")), point(3, 4, QStringLiteral("p"))});
    DecodeError error;
    const QVariant whole = decodeOne(bytes, &error);
    QCOMPARE(error, DecodeError::None);
    // Only for rows our writer made: reader-only types such as XML or vectors would come back as
    // plain strings or lists with other bytes.
    if (fromWriter)
        QCOMPARE(write3(whole).toHex(), bytes.toHex());
    // Tries each proper prefix, from no bytes to all but one. A cut must be reported as Truncated
    // wherever it falls, never as some other error or as a shorter value that looks complete.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        Amf3Reader reader(bytes.left(n));
        const QVariant value = reader.read();
        if (reader.error() != DecodeError::Truncated)
            QFAIL(qPrintable(QStringLiteral("prefix of %1 bytes: error %2").arg(n).arg(int(reader.error()))));
        QVERIFY(!value.isValid());
    }
}

void tst_Amf3::errors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<DecodeError>("error");
    // How many complete values readAll() should still return from in front of the failure.
    QTest::addColumn<int>("valuesBefore");

    QTest::newRow("integer cut") << hex("04") << DecodeError::Truncated << 0;
    // Each of the three bytes has its top bit set, so a fourth is due and missing.
    QTest::newRow("integer without its fourth byte") << hex("04 ff ff ff") << DecodeError::Truncated << 0;
    QTest::newRow("double cut") << hex("05 3ff8") << DecodeError::Truncated << 0;
    QTest::newRow("string cut") << hex("06 07 61") << DecodeError::Truncated << 0;
    QTest::newRow("string reference with no strings") << hex("06 00") << DecodeError::BadReference << 0;
    // "a" fills slot 0 and is returned; 02 then asks for slot 1, which doesn't exist.
    QTest::newRow("string reference past the table") << hex("06 03 61 06 02") << DecodeError::BadReference << 1;
    QTest::newRow("date cut") << hex("08 01 00") << DecodeError::Truncated << 0;
    QTest::newRow("array items missing") << hex("09 03 01") << DecodeError::Truncated << 0;
    QTest::newRow("array named part unended") << hex("09 01") << DecodeError::Truncated << 0;
    QTest::newRow("object member value missing") << hex("0a 0b 01 03 61") << DecodeError::Truncated << 0;
    QTest::newRow("object dynamic part unended") << hex("0a 0b 01") << DecodeError::Truncated << 0;
    QTest::newRow("object sealed value missing") << hex("0a 13 01 03 61") << DecodeError::Truncated << 0;
    QTest::newRow("traits reference with no traits") << hex("0a 01") << DecodeError::BadReference << 0;
    // 05 is binary 101: an object that is inline but whose traits are a reference, to slot 5 >> 2
    // = 1. The first object filled only slot 0.
    QTest::newRow("traits reference past the table") << hex("0a 0b 01 01 0a 05") << DecodeError::BadReference << 1;
    QTest::newRow("object reference with no objects") << hex("0a 00") << DecodeError::BadReference << 0;
    // The array has taken slot 0 but is not finished, so a reference from inside it would make a
    // cycle. A tree of values can't hold one, so both this and the object row below are refused.
    QTest::newRow("reference to the array being read") << hex("09 03 01 09 00") << DecodeError::BadReference << 0;
    QTest::newRow("reference to the object being read")
        << hex("0a 0b 01 03 61 0a 00 01") << DecodeError::BadReference << 0;
    QTest::newRow("byte array cut") << hex("0c 05 aa") << DecodeError::Truncated << 0;
    QTest::newRow("xml cut") << hex("07 05 61") << DecodeError::Truncated << 0;
    QTest::newRow("vector items cut") << hex("0d 05 00 00000001") << DecodeError::Truncated << 0;
    QTest::newRow("vector without its fixed flag") << hex("0d 03") << DecodeError::Truncated << 0;
    QTest::newRow("object vector without its class name") << hex("10 03 00") << DecodeError::Truncated << 0;
    // The marker is a known one for which the reader has no decoding, hence Unsupported; a marker
    // outside the AMF3 types gives UnknownMarker.
    QTest::newRow("dictionary") << hex("11 03 00 04 01 04 02") << DecodeError::Unsupported << 0;
    QTest::newRow("marker past the last type") << hex("12") << DecodeError::UnknownMarker << 0;
    QTest::newRow("marker 0xff") << hex("ff") << DecodeError::UnknownMarker << 0;
    QTest::newRow("values before the error are kept") << hex("03 02 0c 05 aa") << DecodeError::Truncated << 2;
}

void tst_Amf3::errors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(DecodeError, error);
    QFETCH(int, valuesBefore);
    Amf3Reader reader(bytes);
    const QVariantList values = reader.readAll();
    QCOMPARE(reader.error(), error);
    QCOMPARE(values.size(), valuesBefore);
}

// Four bytes of ff are 2^29 - 1; without the inline bit that leaves a count of 268435455. Acting
// on it before looking at the input could mean a huge allocation from a message of a few bytes.
void tst_Amf3::hostileCountsFailBeforeReading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The largest count or length each header can hold, with almost nothing behind it.
    QTest::newRow("string length") << hex("06 ff ff ff ff 61");
    QTest::newRow("xml length") << hex("07 ff ff ff ff 61");
    QTest::newRow("byte array length") << hex("0c ff ff ff ff 61");
    QTest::newRow("array dense count") << hex("09 ff ff ff ff 01 01");
    // The low four bits of the header hold flags, so ff ff ff f3 leaves 2^25 - 1 = 33554431
    // members.
    QTest::newRow("sealed member count") << hex("0a ff ff ff f3 01 01");
    // At four bytes an item the count would call for 1073741820 bytes; four are there.
    QTest::newRow("vector of int count") << hex("0d ff ff ff ff 00 00000001");
    QTest::newRow("vector of double count") << hex("0f ff ff ff ff 00 00");
    QTest::newRow("vector of objects count") << hex("10 ff ff ff ff 00 01 01");
    QTest::newRow("externalizable body short of its UTF") << hex("0a 07 0b 782e557466 ffff 61");
}

void tst_Amf3::hostileCountsFailBeforeReading()
{
    QFETCH(QByteArray, bytes);
    // Used by the last row: readUtf() takes a 16-bit length, here ffff or 65535, with one byte
    // behind it, so the raw readers for class bodies are held to the same rule.
    ClassRegistry::Entry utf;
    utf.alias = QStringLiteral("x.Utf");
    utf.readExternal = [](Amf3Reader &in) { return QVariant(in.readUtf()); };
    ClassRegistry::instance().add(utf);
    Amf3Reader reader(bytes);
    QVERIFY(!reader.read().isValid());
    QCOMPARE(reader.error(), DecodeError::Truncated);
    // It stopped where the count was read, not after reading on into the bytes behind it.
    QVERIFY(reader.position() < bytes.size());
}

void tst_Amf3::errorIsSticky()
{
    // The two bytes after the bad marker are valid trues. If the second read() went on from there,
    // it would return true instead of an invalid value.
    Amf3Reader reader(hex("ff 03 03"));
    QVERIFY(!reader.read().isValid());
    QCOMPARE(reader.error(), DecodeError::UnknownMarker);
    QVERIFY(!reader.read().isValid());
    // After a failure the raw readers give zero or empty results as well, so a body callback can
    // finish its reads without checking each one.
    QCOMPARE(reader.readInt32(), 0);
    QVERIFY(reader.readUtf().isEmpty());
    // The first error is kept. A later fail() must not hide the real cause.
    reader.fail(DecodeError::TooDeep);
    QCOMPARE(reader.error(), DecodeError::UnknownMarker);
    QVERIFY(reader.readAll().isEmpty());

    // The braces matter: with parentheses this line would declare a function. No input at all
    // counts as truncated when a value is asked for.
    Amf3Reader empty{QByteArray()};
    QVERIFY(!empty.read().isValid());
    QCOMPARE(empty.error(), DecodeError::Truncated);
}

void tst_Amf3::depthBound_data()
{
    QTest::addColumn<char>("kind");
    QTest::newRow("arrays") << 'a';
    QTest::newRow("objects") << 'o';
    QTest::newRow("object vectors") << 'v';
}

void tst_Amf3::depthBound()
{
    QFETCH(char, kind);
    DecodeLimits limits;
    // A small bound puts both sides of the limit within reach: eight levels decode and nine do
    // not, whichever kind of container they are made of.
    limits.maxDepth = 8;
    DecodeError error;
    QVERIFY(decodeOne(nested(kind, 8), &error, limits).isValid());
    QCOMPARE(error, DecodeError::None);
    decodeOne(nested(kind, 9), &error, limits);
    QCOMPARE(error, DecodeError::TooDeep);
    // The default bound stops a deep input long before the stack is at risk.
    decodeOne(nested(kind, 100000), &error);
    QCOMPARE(error, DecodeError::TooDeep);
}

void tst_Amf3::tablesAreBounded()
{
    DecodeLimits limits;
    // The outer array uses up one of the three object slots, which leaves two for everything
    // inside it.
    limits.maxReferences = 3;
    DecodeError error;
    // Objects: the outer array and two inner ones fit, a third does not.
    decodeOne(hex("09 05 01 09 01 01 09 01 01"), &error, limits);
    QCOMPARE(error, DecodeError::None);
    decodeOne(hex("09 07 01 09 01 01 09 01 01 09 01 01"), &error, limits);
    QCOMPARE(error, DecodeError::TooLarge);
    // Dates and byte arrays take object slots too.
    decodeOne(hex("09 07 01 08 01 0000000000000000 0c 01 0c 01"), &error, limits);
    QCOMPARE(error, DecodeError::TooLarge);
    // Strings have a table of their own, with the same bound.
    decodeOne(hex("09 07 01 06 03 61 06 03 62 06 03 63"), &error, limits);
    // Three strings fit next to the outer array because the array counts in the object table, not
    // in this one. The fourth string below goes over.
    QCOMPARE(error, DecodeError::None);
    decodeOne(hex("09 09 01 06 03 61 06 03 62 06 03 63 06 03 64"), &error, limits);
    QCOMPARE(error, DecodeError::TooLarge);
}

void tst_Amf3::referencesCannotBlowUpTheTree()
{
    // Each array holds two references to the one before it, doubling what the tree stands for.
    QByteArray bytes = hex("09 5b 01 09 03 01 04 01"); // 45 items, the first [1] in slot 1
    // Item k sits in slot k + 1 and refers twice to slot k, so it stands for 2^k copies of the
    // first; the last would be 2^44, from 316 bytes in all. With k at most 44, k << 1 stays below
    // 128 and fits a one-byte reference.
    for (int k = 1; k < 45; ++k)
        bytes += hex("09 05 01 09") + char(k << 1) + hex("09") + char(k << 1);
    DecodeError error;
    decodeOne(bytes, &error);
    QCOMPARE(error, DecodeError::TooLarge);
    // A few levels stay well inside the bound.
    QByteArray small = hex("09 09 01 09 03 01 04 01");
    // The same pattern with three steps: the last item stands for 2^3 = 8 copies.
    for (int k = 1; k < 4; ++k)
        small += hex("09 05 01 09") + char(k << 1) + hex("09") + char(k << 1);
    const QVariant value = decodeOne(small, &error);
    QCOMPARE(error, DecodeError::None);
    QCOMPARE(value.toList().size(), 4);
}

void tst_Amf3::stringReferencesCountTowardsTheExpansion()
{
    // One string of 1000 bytes, then references to it.
    auto manyReferences = [](int count) {
        Amf3Writer w;
        QVariantList list;
        for (int i = 0; i < count; ++i)
            list << QString(1000, u'x');
        w.write(list);
        return w.take();
    };
    DecodeLimits limits;
    limits.maxExpandedBytes = 100000;
    DecodeError error;
    // 50 copies make 50000 characters, below the bound of 100000; 200 copies make 200000. The
    // table bound would not notice, since there is just one string in the table.
    decodeOne(manyReferences(50), &error, limits);
    QCOMPARE(error, DecodeError::None);
    decodeOne(manyReferences(200), &error, limits);
    QCOMPARE(error, DecodeError::TooLarge);
}

void tst_Amf3::referencesCannotNestDeeperThanTheBound()
{
    DecodeLimits limits;
    limits.maxDepth = 4;
    DecodeError error;
    // Slot 1 is three levels deep ([[[]]]) and fits under the outer array; its copy inside a second
    // array there reaches five.
    const QByteArray copy = hex("09 05 01 09 03 01 09 03 01 09 01 01 09 03 01 09 02");
    // No more than four arrays are open at once in these bytes, so counting open containers would
    // not be enough. The depth stored for the referred value has to be added to that of the place
    // where it is used.
    decodeOne(copy, &error, limits);
    QCOMPARE(error, DecodeError::TooDeep);
    // One level more and the same bytes decode, which shows that the depth was counted as exactly
    // five.
    limits.maxDepth = 5;
    decodeOne(copy, &error, limits);
    QCOMPARE(error, DecodeError::None);
}

void tst_Amf3::amf0SwitchSharesTablesPerReader()
{
    // An AMF0 strict array of two AMF3 values; the second refers to the first one's string and traits.
    const QByteArray bytes = hex("0a 00000002"
                                 "11 0a 0b 01 03 61 06 03 78 01"
                                 "11 0a 01 00 06 02 01");
    QVariantList values;
    DecodeError error = DecodeError::None;
    // Each 11 hands a single value to AMF3. In the second one, 01 is traits slot 0, 00 the name
    // "a" and 06 02 the text "x", so the tables must last from one switch to the next within a
    // reader.
    QVERIFY(decodeAmf0(bytes, &values, &error));
    const QVariantMap object{{QStringLiteral("a"), QStringLiteral("x")}};
    // One value, the array (spelled as a QVariant so that every compiler reads it as the one element).
    QCOMPARE(describe(values), describe(QVariantList{QVariant(QVariantList{object, object})}));
    // A new reader starts with empty tables.
    QVERIFY(!decodeAmf0(hex("11 06 00"), &values, &error));
    QCOMPARE(error, DecodeError::BadReference);
}

void tst_Amf3::amf0WriterWritesAmf3BehindTheMarker()
{
    Amf0Writer writer;
    writer.writeAmf3(QStringLiteral("ab"));
    writer.write(1.0);
    // "ab" went into string slot 0 with the first call, so it is 06 00 here, although a plain AMF0
    // number was written in between. The writer keeps one set of AMF3 tables, as the reader does.
    writer.writeAmf3(QVariantList{QStringLiteral("ab"), hex("ff")});
    QVERIFY(!writer.hasError());
    QCOMPARE(writer.data().toHex(' '), hex("11 06 05 6162"
                                           "00 3ff0000000000000"
                                           "11 09 05 01 06 00 0c 03 ff")
                                           .toHex(' '));
    QVariantList back;
    QVERIFY(decodeAmf0(writer.data(), &back));
    QCOMPARE(describe(back),
             describe(QVariantList{QStringLiteral("ab"), 1.0, QVariantList{QStringLiteral("ab"), hex("ff")}}));
}

void tst_Amf3::amf0AndAmf3ShareTheDepthBound()
{
    DecodeLimits limits;
    limits.maxDepth = 6;
    // Three AMF0 objects, then AMF3 arrays: three more fit, four do not.
    auto mixed = [](int amf3Depth) {
        // Opens an AMF0 object with the one member "c" and leaves it open; the three closing marks
        // at the end match the three opened here.
        const QByteArray open = hex("03 0001 63");
        return open + open + open + hex("11") + nested('a', amf3Depth) + hex("000009 000009 000009");
    };
    // Three objects and three arrays make exactly six levels. If the AMF3 part started counting
    // from zero, mixed(4) below would pass as well.
    Amf0Reader fits(mixed(3), limits);
    fits.read();
    QCOMPARE(fits.error(), DecodeError::None);
    QVERIFY(fits.atEnd());
    Amf0Reader tooDeep(mixed(4), limits);
    tooDeep.read();
    QCOMPARE(tooDeep.error(), DecodeError::TooDeep);

    // An AMF0 reference to a container holding AMF3 values is as deep as those values make it:
    // slot 1 is an AMF0 array holding [[ ]] in AMF3 (three levels); its copy under the outer array and
    // two objects reaches six.
    const QByteArray copy = hex("0a 00000002 0a 00000001 11 09 03 01 09 01 01"
                                "03 0001 63 03 0001 63 07 0001 000009 000009");
    // An AMF0 reference carries its slot as a plain 16-bit number, so 07 0001 means slot 1. The
    // bound of five is one short of the six levels that the copy makes, and six lets it through.
    limits.maxDepth = 5;
    Amf0Reader deepCopy(copy, limits);
    deepCopy.read();
    QCOMPARE(deepCopy.error(), DecodeError::TooDeep);
    limits.maxDepth = 6;
    Amf0Reader copyFits(copy, limits);
    copyFits.read();
    QCOMPARE(copyFits.error(), DecodeError::None);
}

void tst_Amf3::writerFlagsWhatItCannotWrite()
{
    bool error = false;
    // A member named "" would end the member list: it is left out.
    const QByteArray bytes = write3(QVariantMap{{QString(), 1.0}, {QStringLiteral("a"), 2.0}}, &error);
    // The flag and the output go together: the write is reported as incomplete, yet the bytes stay
    // well formed with the remaining member "a". A sealed member named "" is fine, because sealed
    // names are counted and not ended by an empty one.
    QVERIFY(error);
    QCOMPARE(bytes.toHex(' '), hex("0a 0b 01 03 61 04 02 01").toHex(' '));
    // The named part of an array ends with an empty name too, so the same rule applies there.
    write3(ecma({{QString(), 1.0}}), &error);
    QVERIFY(error);
    // A type with no AMF3 form goes out as null.
    QCOMPARE(write3(QVariantList{QSize(1, 2)}, &error).toHex(' '), hex("09 03 01 01").toHex(' '));
    QVERIFY(error);
    Amf3Writer writer;
    // The length field has 16 bits and ends at 65535. Cutting 70000 down to them would give 4464
    // and leave the rest of the text to be read as other data, so an empty string is written and
    // the error set.
    writer.writeUtf(QString(70000, u'x'));
    QVERIFY(writer.hasError());
    QCOMPARE(writer.data().toHex(' '), hex("0000").toHex(' '));
}

QTEST_GUILESS_MAIN(tst_Amf3)
#include "tst_Amf3.moc"
