/*
 * Checks the AMF0 reader and writer against bytes spelled out by hand, so that a mistake shared by
 * both can't hide in a round trip. Tables pair values with exact bytes in each direction; the
 * messages of amf0samples are then read whole, cut at each length and written back. Further tests
 * feed lengths, nesting and references that must end in a given DecodeError, and check what was
 * kept before it. Trees are often compared as describe() text because QVariant equality lets int 1
 * match 1.0. The class registry is shared by the whole process, so tests that add entries rely on
 * cleanup().
 */
#include "Amf0Samples.h"
#include "AmfBytes.h"

#include "protocol/amf/Amf0.h"
#include "protocol/amf/ClassRegistry.h"

#include <QSize>
#include <QTest>

#include <algorithm>
#include <limits>

using namespace ozo::amf;
using amf0samples::describe;
using amf0samples::utc;

namespace {

/// A value type of the program that travels under a class alias.
struct TestPoint
{
    double x = 0;
    double y = 0;
    // QVariant compares a custom type through its operator==, so the registry tests need this to
    // compare trees that hold points.
    bool operator==(const TestPoint &o) const { return x == o.x && y == o.y; }
};

QByteArray hex(const char *text)
{
    // fromHex() skips characters that aren't hex digits, so the spaces in the tables merely group
    // the fields.
    return QByteArray::fromHex(QByteArray(text));
}

QVariant undefinedValue()
{
    return QVariant::fromValue(Undefined{});
}

QVariant ecma(const QVariantMap &items)
{
    return QVariant::fromValue(EcmaArray{items});
}

QVariant typed(const QString &alias, const QVariantMap &fields)
{
    return QVariant::fromValue(TypedObject{alias, fields});
}

QVariantList decodeAll(const QByteArray &bytes, DecodeError *error, DecodeLimits limits = {})
{
    // Returns what was read before any failure. The error is overwritten on each call, with None
    // on success, so a test can pass the same variable again and again. It has to be fetched after
    // readAll(), which is what sets it.
    Amf0Reader reader(bytes, limits);
    const QVariantList values = reader.readAll();
    *error = reader.error();
    return values;
}

// `depth` containers of the given kind, each holding the next; the innermost is empty.
QByteArray nested(char kind, int depth)
{
    // For 'a', depth 3 gives 0a 00000001 0a 00000001 0a 00000000. For 'o', depth 2 gives 03 0001
    // 63 03 000009 000009, where 63 is the key "c".
    AmfBytes b;
    for (int i = 0; i < depth; ++i) {
        switch (kind) {
        case 'o':
            b.object();
            break;
        case 'e':
            b.ecmaArray(1);
            break;
        case 't':
            b.typed(QStringLiteral("x.Node"));
            break;
        case 'a':
            // A strict array has no end marker, so its count must be right: 1 for an array that
            // holds another, 0 for the innermost.
            b.strictArray(i + 1 < depth ? 1 : 0);
            break;
        }
        // The other kinds need a key in front of the container they hold. The innermost gets none,
        // so its end marker follows directly. An innermost ECMA array still announces 1 entry,
        // which does no harm because the end marker decides.
        if (kind != 'a' && i + 1 < depth)
            b.key(QStringLiteral("c"));
    }
    // The ends come after all the openings, one for each level, since the containers close from
    // the inside out.
    if (kind != 'a') {
        for (int i = 0; i < depth; ++i)
            b.objectEnd();
    }
    return b;
}

QString longText(qsizetype utf8Bytes)
{
    // The letter takes one byte in UTF-8, so the number of characters is also the number of bytes
    // on the wire.
    return QString(utf8Bytes, u'x');
}

} // namespace

// The macro specialises a template of the global namespace, so these lines stand outside the
// unnamed one. TestPoint travels inside QVariant, while the other two are column types of the test
// tables.
Q_DECLARE_METATYPE(TestPoint)
Q_DECLARE_METATYPE(ozo::amf::DecodeError)
Q_DECLARE_METATYPE(amf0samples::Sample)

/// Byte-exact AMF0 encoding and decoding, the bounds on hostile input, references and aliases.
class tst_Amf0 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this after each test function, and after each row of one with a table. A slot
    // named with "_data" fills the table for the slot of the same name, so the two must be renamed
    // together.
    void cleanup();

    void metaTypesCompareByValue();

    void encode_data();
    void encode();
    void decode_data();
    void decode();
    void roundTrip_data();
    void roundTrip();

    void realMessages_data();
    void realMessages();
    void everyPrefixOfRealMessages_data();
    void everyPrefixOfRealMessages();

    void errors_data();
    void errors();
    void hostileLengthsFailBeforeReading_data();
    void hostileLengthsFailBeforeReading();
    void errorIsSticky();
    void readOnEmptyInputIsTruncated();

    void depthBound_data();
    void depthBound();

    void backReferenceResolves();
    void referenceTableFollowsReadingOrder();
    void referenceCountIsBounded();
    void referencesCannotBlowUpTheTree();
    void referencesCannotNestDeeperThanTheBound();

    void unknownAliasStaysTypedObject();
    void registeredAliasDecodesThroughItsEntry();
    void registeredTypeEncodesUnderItsAlias();
    void registryEdgeCases();

    void writerFlagsWhatItCannotWrite();
};

void tst_Amf0::cleanup()
{
    // Entries left behind would change how later tests decode the same alias. One of them also
    // holds a reference to a local variable of its test, so it must be gone before anything
    // decodes that alias again.
    ClassRegistry::instance().clear();
}

void tst_Amf0::metaTypesCompareByValue()
{
    // Later QCOMPAREs on trees rest on these equalities. If a custom type had no usable
    // comparison, equal trees would be reported as different.
    QCOMPARE(undefinedValue(), undefinedValue());
    QVERIFY(undefinedValue() != QVariant());

    const QVariantMap a{{QStringLiteral("k"), 1.0}};
    const QVariantMap b{{QStringLiteral("k"), 2.0}};
    QCOMPARE(ecma(a), ecma(a));
    QVERIFY(ecma(a) != ecma(b));
    // Same entries but another type: an ECMA array must not pass for a plain object.
    QVERIFY(ecma(a) != QVariant(a));

    QCOMPARE(typed(QStringLiteral("x.A"), a), typed(QStringLiteral("x.A"), a));
    QVERIFY(typed(QStringLiteral("x.A"), a) != typed(QStringLiteral("x.B"), a));
    QVERIFY(typed(QStringLiteral("x.A"), a) != typed(QStringLiteral("x.A"), b));

    // Nested inside containers the comparison reaches them too.
    QCOMPARE(QVariant(QVariantList{ecma(a), undefinedValue()}), QVariant(QVariantList{ecma(a), undefinedValue()}));
    QVERIFY(QVariant(QVariantMap{{QStringLiteral("e"), ecma(a)}}) !=
            QVariant(QVariantMap{{QStringLiteral("e"), ecma(b)}}));
}

void tst_Amf0::encode_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("bytes");

    // Numbers are the marker 00 and a big-endian double. Each integer type gets a row because the
    // writer has to recognise its type and convert it. As an example, 2^53 has the exponent field
    // 53 + 1023 = 1076 = 0x434, hence 4340000000000000.
    QTest::newRow("number zero") << QVariant(0.0) << hex("00 0000000000000000");
    QTest::newRow("number 1.5") << QVariant(1.5) << hex("00 3ff8000000000000");
    QTest::newRow("number negative") << QVariant(-2.0) << hex("00 c000000000000000");
    QTest::newRow("number infinity") << QVariant(std::numeric_limits<double>::infinity()) << hex("00 7ff0000000000000");
    QTest::newRow("int") << QVariant(int(-1)) << hex("00 bff0000000000000");
    QTest::newRow("uint") << QVariant(uint(4294967295u)) << hex("00 41efffffffe00000");
    QTest::newRow("qint64") << QVariant(qint64(1) << 53) << hex("00 4340000000000000");
    QTest::newRow("quint64") << QVariant(quint64(1) << 63) << hex("00 43e0000000000000");
    QTest::newRow("float") << QVariant(0.25f) << hex("00 3fd0000000000000");
    QTest::newRow("boolean true") << QVariant(true) << hex("01 01");
    QTest::newRow("boolean false") << QVariant(false) << hex("01 00");
    // A null QString is still a string and is written with length 0. It must not turn into the
    // null marker 05.
    QTest::newRow("string empty") << QVariant(QString()) << hex("02 0000");
    QTest::newRow("string ascii") << QVariant(QStringLiteral("app")) << hex("02 0003 617070");
    QTest::newRow("string utf-8") << QVariant(QStringLiteral("سلام")) << hex("02 0008 d8b3d984d8a7d985");
    // AMF0 has no byte array, so the writer switches to AMF3 with marker 11 for this one value.
    // There 0c is the byte array type, and the length is shifted left by one with the low bit set:
    // 2 bytes give 05, and the 3 bytes of the next row give 07.
    QTest::newRow("byte array behind AVM+") << QVariant(QByteArray("ok")) << hex("11 0c 05 6f6b");
    QTest::newRow("byte array of no UTF-8 behind AVM+")
        << QVariant(QByteArray::fromHex("ff00c3")) << hex("11 0c 07 ff00c3");
    // The two arrays are equal, yet both are written in full behind a marker of their own; the
    // second isn't shortened to a reference to the first.
    QTest::newRow("byte array in a list")
        << QVariant(QVariantList{QByteArray("ok"), QByteArray("ok")}) << hex("0a 00000002 110c056f6b 110c056f6b");
    // 65535 is the largest length that fits in the 16 bits after marker 02. One byte more moves to
    // marker 0c with a 32-bit length, as the next row shows.
    QTest::newRow("string of 65535 bytes stays short")
        << QVariant(longText(65535)) << (hex("02 ffff") + QByteArray(65535, 'x'));
    QTest::newRow("string of 65536 bytes is long")
        << QVariant(longText(65536)) << (hex("0c 00010000") + QByteArray(65536, 'x'));
    // Both an invalid QVariant and one holding nullptr become null. Reading gives back the invalid
    // one, so nullptr doesn't survive a round trip as itself.
    QTest::newRow("null from invalid") << QVariant() << hex("05");
    QTest::newRow("null from nullptr") << QVariant::fromValue(nullptr) << hex("05");
    QTest::newRow("undefined") << undefinedValue() << hex("06");
    QTest::newRow("object empty") << QVariant(QVariantMap()) << hex("03 000009");
    // The map is given b first but a is written first, since QVariantMap iterates by key.
    QTest::newRow("object keys sorted") << QVariant(QVariantMap{{QStringLiteral("b"), true},
                                                                {QStringLiteral("a"), QVariant()}})
                                        << hex("03 0001 61 05 0001 62 0101 000009");
    QTest::newRow("object nested") << QVariant(
                                          QVariantMap{{QStringLiteral("o"), QVariantMap{{QStringLiteral("n"), 1.0}}}})
                                   << hex("03 0001 6f 03 0001 6e 00 3ff0000000000000 000009 000009");
    // QVariantHash has no fixed iteration order, so the writer must sort for its output to be
    // repeatable. The keys are given as z, y to show it.
    QTest::newRow("hash as object, sorted")
        << QVariant(QVariantHash{{QStringLiteral("z"), 1}, {QStringLiteral("y"), 2}})
        << hex("03 0001 79 00 4000000000000000 0001 7a 00 3ff0000000000000 000009");
    // The count written is the true number of entries, and the end marker follows all the same.
    QTest::newRow("ecma array") << ecma({{QStringLiteral("v"), QStringLiteral("1")}})
                                << hex("08 00000001 0001 76 02 0001 31 000009");
    QTest::newRow("ecma array empty") << ecma({}) << hex("08 00000000 000009");
    QTest::newRow("strict array") << QVariant(QVariantList{1, QStringLiteral("a"), QVariant()})
                                  << hex("0a 00000003 00 3ff0000000000000 02 0001 61 05");
    QTest::newRow("strict array empty") << QVariant(QVariantList()) << hex("0a 00000000");
    QTest::newRow("string list as strict array") << QVariant(QStringList{QStringLiteral("a"), QStringLiteral("bc")})
                                                 << hex("0a 00000002 02 0001 61 02 0002 6263");
    QTest::newRow("date utc") << QVariant(utc(1700000000000)) << hex("0b 4278bcfe56800000 0000");
    // The double counts milliseconds from the epoch in UTC, so converting to local time must not
    // change a single byte. The two bytes after it are the time zone field, written as 0.
    QTest::newRow("date local time is the same instant")
        << QVariant(utc(1700000000000).toLocalTime()) << hex("0b 4278bcfe56800000 0000");
    QTest::newRow("date epoch") << QVariant(utc(0)) << hex("0b 0000000000000000 0000");
    QTest::newRow("date before epoch") << QVariant(utc(-1000)) << hex("0b c08f400000000000 0000");
    // An invalid date has no instant to write. NaN keeps it a date on the wire, and decoding turns
    // NaN back into an invalid date.
    QTest::newRow("date invalid is NaN") << QVariant(QDateTime()) << hex("0b 7ff8000000000000 0000");
    QTest::newRow("typed object") << typed(QStringLiteral("x.P"), {{QStringLiteral("k"), false}})
                                  << hex("10 0003 782e50 0001 6b 0100 000009");
    QTest::newRow("typed object empty alias") << typed(QString(), {}) << hex("10 0000 000009");
}

void tst_Amf0::encode()
{
    QFETCH(QVariant, value);
    QFETCH(QByteArray, bytes);
    Amf0Writer writer;
    writer.write(value);
    QVERIFY(!writer.hasError());
    // Comparing hex text with spaces makes a failure show which byte differs.
    QCOMPARE(writer.data().toHex(' '), bytes.toHex(' '));
}

void tst_Amf0::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("number") << hex("00 3ff8000000000000") << QVariant(1.5);
    QTest::newRow("number negative zero") << hex("00 8000000000000000") << QVariant(-0.0);
    QTest::newRow("number NaN") << hex("00 7ff8000000000000") << QVariant(std::nan(""));
    QTest::newRow("boolean false") << hex("01 00") << QVariant(false);
    // The writer produces just 00 and 01, but a reader must cope with other bytes, here 7f.
    QTest::newRow("boolean any non-zero is true") << hex("01 7f") << QVariant(true);
    QTest::newRow("string empty") << hex("02 0000") << QVariant(QString());
    QTest::newRow("string utf-8") << hex("02 0008 d8b3d984d8a7d985") << QVariant(QStringLiteral("سلام"));
    // Bad UTF-8 isn't a decode error: the byte ff comes out as U+FFFD and reading goes on.
    QTest::newRow("string invalid utf-8 is replaced") << hex("02 0002 61ff") << QVariant(QStringLiteral("a\uFFFD"));
    QTest::newRow("string long holding short text") << hex("0c 00000002 6869") << QVariant(QStringLiteral("hi"));
    // An XML document has a 32-bit length like the long string. The 7 bytes are four of markup and
    // three spaces, and the spaces must be kept.
    QTest::newRow("xml document as string") << hex("0f 00000007 3c612f3e202020") << QVariant(QStringLiteral("<a/>   "));
    QTest::newRow("null") << hex("05") << QVariant();
    QTest::newRow("undefined") << hex("06") << undefinedValue();
    QTest::newRow("object empty") << hex("03 000009") << QVariant(QVariantMap());
    // Keys arrive as b, a and the map sorts them, so the order on the wire is lost after decoding.
    QTest::newRow("object in wire order")
        << hex("03 0001 62 0101 0001 61 05 000009")
        << QVariant(QVariantMap{{QStringLiteral("a"), QVariant()}, {QStringLiteral("b"), true}});
    QTest::newRow("object repeated key keeps the last")
        << hex("03 0001 61 0100 0001 61 0101 000009") << QVariant(QVariantMap{{QStringLiteral("a"), true}});
    // An empty key alone doesn't end an object. The end is 0000 followed by 09; here 01 follows,
    // so it is an ordinary property whose name is empty.
    QTest::newRow("object empty key with a value")
        << hex("03 0000 0101 000009") << QVariant(QVariantMap{{QString(), true}});
    QTest::newRow("ecma array") << hex("08 00000001 0001 76 02 0001 31 000009")
                                << ecma({{QStringLiteral("v"), QStringLiteral("1")}});
    // The count of an ECMA array is no more than a hint. With 0 announced both entries are still
    // read, and with 99 (hex 63) in the next row the single entry is enough, because reading goes
    // on until the end marker.
    QTest::newRow("ecma array count too small") << hex("08 00000000 0001 61 0101 0001 62 0100 000009")
                                                << ecma({{QStringLiteral("a"), true}, {QStringLiteral("b"), false}});
    QTest::newRow("ecma array count too large")
        << hex("08 00000063 0001 61 0101 000009") << ecma({{QStringLiteral("a"), true}});
    QTest::newRow("strict array") << hex("0a 00000002 0101 06") << QVariant(QVariantList{true, undefinedValue()});
    QTest::newRow("strict array empty") << hex("0a 00000000") << QVariant(QVariantList());
    QTest::newRow("strict array of arrays") << hex("0a 00000002 0a 00000000 0a 00000001 05")
                                            << QVariant(QVariantList{QVariantList(), QVariantList{QVariant()}});
    // The zone field fe20 is -480 as a signed 16-bit number. Applying it would shift the instant,
    // so it is read past and dropped.
    QTest::newRow("date ignores its time zone") << hex("0b 4278bcfe56800000 fe20") << QVariant(utc(1700000000000));
    // The double is 1.5, which becomes 1 ms and not 2.
    QTest::newRow("date fraction of a millisecond dropped") << hex("0b 3ff8000000000000 0000") << QVariant(utc(1));
    // Neither NaN nor the largest finite double, in the next row, can be turned into an instant.
    // Both give an invalid date with no decode error, so the message around them stays usable.
    QTest::newRow("date NaN is invalid") << hex("0b 7ff8000000000000 0000") << QVariant(QDateTime());
    QTest::newRow("date beyond the script range is invalid")
        << hex("0b 7fefffffffffffff 0000") << QVariant(QDateTime());
    QTest::newRow("typed object") << hex("10 0003 782e50 0001 6b 0100 000009")
                                  << typed(QStringLiteral("x.P"), {{QStringLiteral("k"), false}});
    // Behind marker 11 comes one AMF3 value, here the integer 1. It is handed out as a double so
    // that callers see one number type whichever encoding was used.
    QTest::newRow("switch to AMF3") << hex("11 04 01") << QVariant(1.0);
    // The switch lasts for one value. The AMF3 string header 03 means a length of 1, and after the
    // letter the reader must be back in AMF0 to recognise 000009 as the end of the object.
    QTest::newRow("switch to AMF3 inside an object")
        << hex("03 0001 61 11 0603 78 000009") << QVariant(QVariantMap{{QStringLiteral("a"), QStringLiteral("x")}});
}

void tst_Amf0::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QVariant, value);
    Amf0Reader reader(bytes);
    const QVariant decoded = reader.read();
    QCOMPARE(reader.error(), DecodeError::None);
    // Without this, a reader that stopped early but guessed the right value would pass.
    QVERIFY(reader.atEnd());
    // Text is compared instead of QVariants, since the NaN row could never match by value and a
    // wrong number type could slip through.
    QCOMPARE(describe(decoded), describe(value));
    // Invalid dates are left out because their time spec says nothing.
    if (decoded.typeId() == QMetaType::QDateTime && decoded.toDateTime().isValid())
        QCOMPARE(decoded.toDateTime().timeSpec(), Qt::UTC);
}

void tst_Amf0::roundTrip_data()
{
    // Two columns are needed because encoding drops some type information: what goes in as an int,
    // a hash or a string list comes out as a double, a map or a plain list.
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QVariantList>("decoded");

    const QVariantMap record{
        {QStringLiteral("نام"), QStringLiteral("سارا")},
        {QStringLiteral("n"), 1e300},
        {QStringLiteral("list"), QVariantList{QVariantMap(), ecma({}), QVariantList{QVariant()}}},
        {QStringLiteral("when"), utc(-62135596800000)},
        {QStringLiteral("t"), typed(QStringLiteral("x.T"), {{QStringLiteral("u"), undefinedValue()}})}};
    QTest::newRow("nested record") << QVariantList{record} << QVariantList{record};
    QTest::newRow("several values") << QVariantList{QStringLiteral("call"), 3.0, QVariant(), true}
                                    << QVariantList{QStringLiteral("call"), 3.0, QVariant(), true};
    // 70000 bytes is beyond the 16-bit length, so this row goes through the long string form both
    // ways.
    QTest::newRow("long string") << QVariantList{longText(70000)} << QVariantList{longText(70000)};
    QTest::newRow("numbers of every kind become double")
        << QVariantList{1, 2u, qint64(-3), quint64(4), 0.5f} << QVariantList{1.0, 2.0, -3.0, 4.0, 0.5};
    QTest::newRow("null and nullptr") << QVariantList{QVariant(), QVariant::fromValue(nullptr)}
                                      << QVariantList{QVariant(), QVariant()};
    QTest::newRow("string list and hash")
        << QVariantList{QStringList{QStringLiteral("a")}, QVariantHash{{QStringLiteral("k"), QStringLiteral("v")}}}
        << QVariantList{QVariantList{QStringLiteral("a")}, QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}}};
    QTest::newRow("date keeps the instant, in UTC")
        << QVariantList{utc(1700000000123).toLocalTime()} << QVariantList{utc(1700000000123)};
}

void tst_Amf0::roundTrip()
{
    QFETCH(QVariantList, values);
    QFETCH(QVariantList, decoded);
    const QByteArray bytes = encodeAmf0(values);
    QVariantList result;
    // Starts as an error so that the check below proves decodeAmf0() sets None on success.
    DecodeError error = DecodeError::Truncated;
    QVERIFY(decodeAmf0(bytes, &result, &error));
    QCOMPARE(error, DecodeError::None);
    // Both comparisons are wanted: the text catches a changed type such as int for double, and the
    // QCOMPARE after it shows that the values themselves are equal.
    QCOMPARE(describe(result), describe(decoded));
    QCOMPARE(result, decoded);
    // The tree a decode gives writes back to the same bytes.
    QCOMPARE(encodeAmf0(result).toHex(), bytes.toHex());
}

void tst_Amf0::realMessages_data()
{
    QTest::addColumn<amf0samples::Sample>("sample");
    QTest::newRow("connect command") << amf0samples::connectCommand();
    QTest::newRow("connect result") << amf0samples::resultReply();
    QTest::newRow("shared record") << amf0samples::sharedRecord();
}

void tst_Amf0::realMessages()
{
    QFETCH(amf0samples::Sample, sample);
    Amf0Reader reader(sample.bytes);
    QVariantList values;
    QList<qsizetype> boundaries;
    while (!reader.atEnd()) {
        values << reader.read();
        // QCOMPARE returns from the test when it fails. Without it, a reader stuck on an error
        // before the end would keep this loop running forever.
        QCOMPARE(reader.error(), DecodeError::None);
        // The position after each value must match the offsets noted while the bytes were built,
        // so a value that takes a byte too many or too few is caught where it happens.
        boundaries << reader.position();
    }
    QCOMPARE(describe(values), describe(sample.values));
    QCOMPARE(values, sample.values);
    QCOMPARE(boundaries, sample.boundaries);
    // Re-encoded (keys now sorted) it decodes to the same values.
    QVariantList again;
    // The bytes aren't compared with the originals because the writer sorts the keys and the
    // samples don't. Only the values have to survive.
    QVERIFY(decodeAmf0(encodeAmf0(values), &again));
    QCOMPARE(again, sample.values);
}

void tst_Amf0::everyPrefixOfRealMessages_data()
{
    // Reuses the table above, so a sample added there is also cut at each length here.
    realMessages_data();
}

void tst_Amf0::everyPrefixOfRealMessages()
{
    QFETCH(amf0samples::Sample, sample);
    // Runs over each cut from no bytes at all to one short of the full message.
    for (qsizetype n = 0; n < sample.bytes.size(); ++n) {
        const QByteArray prefix = sample.bytes.left(n);
        DecodeError error = DecodeError::None;
        const QVariantList values = decodeAll(prefix, &error);
        // Counts the values that end at or before the cut. In the connect command, whose first
        // boundaries are 10 and 19, a cut at 10 leaves one value and no error, and a cut at 15
        // leaves the same value with Truncated.
        const qsizetype complete =
            std::count_if(sample.boundaries.cbegin(), sample.boundaries.cend(), [n](qsizetype b) { return b <= n; });
        // Values cut off give Truncated; the ones before the cut come out whole.
        const bool onBoundary = n == 0 || sample.boundaries.contains(n);
        // The cut length goes into the failure message, as the loop would otherwise hide which
        // prefix failed. A cut at 0 isn't in the boundaries but counts as one, because empty input
        // holds no unfinished value.
        QVERIFY2(error == (onBoundary ? DecodeError::None : DecodeError::Truncated), qPrintable(QString::number(n)));
        QCOMPARE(values, sample.values.mid(0, complete));
    }
    // Each value on its own: every prefix short of its last byte is an error.
    qsizetype start = 0;
    for (const qsizetype end : std::as_const(sample.boundaries)) {
        // The value is lifted out of its message and read by a fresh reader, which works because
        // the samples contain no references to earlier values. A 9-byte number is tried with 1 to
        // 8 bytes. Zero is left out since there would be no value to cut.
        for (qsizetype n = 1; n < end - start; ++n) {
            Amf0Reader reader(sample.bytes.mid(start, n));
            QCOMPARE(reader.read(), QVariant());
            QVERIFY2(reader.error() == DecodeError::Truncated, qPrintable(QStringLiteral("%1+%2").arg(start).arg(n)));
        }
        start = end;
    }
}

void tst_Amf0::errors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<DecodeError>("error");
    // How many top-level values must still come out. A value that fails partway counts as none,
    // even if some of its properties were read.
    QTest::addColumn<int>("valuesBefore");

    QTest::newRow("number cut") << hex("00 3ff80000") << DecodeError::Truncated << 0;
    QTest::newRow("boolean cut") << hex("01") << DecodeError::Truncated << 0;
    QTest::newRow("string length cut") << hex("02 00") << DecodeError::Truncated << 0;
    QTest::newRow("string body cut") << hex("02 0005 6869") << DecodeError::Truncated << 0;
    QTest::newRow("long string length cut") << hex("0c 000000") << DecodeError::Truncated << 0;
    QTest::newRow("xml document body cut") << hex("0f 00000004 3c61") << DecodeError::Truncated << 0;
    // The number of milliseconds is complete here, but one of the two zone bytes is missing.
    // Although the zone is ignored, its bytes must be present.
    QTest::newRow("date cut before time zone") << hex("0b 4278bcfe56800000 00") << DecodeError::Truncated << 0;
    QTest::newRow("object end marker missing") << hex("03 0001 61 0101") << DecodeError::Truncated << 0;
    // After the empty key the reader needs one more byte to tell an end from a property with an
    // empty name.
    QTest::newRow("object end cut after empty key") << hex("03 0000") << DecodeError::Truncated << 0;
    QTest::newRow("object key cut") << hex("03 0004 6162") << DecodeError::Truncated << 0;
    QTest::newRow("object value missing") << hex("03 0001 61") << DecodeError::Truncated << 0;
    QTest::newRow("ecma array end missing") << hex("08 00000001 0001 61 0101") << DecodeError::Truncated << 0;
    QTest::newRow("ecma array count cut") << hex("08 0000") << DecodeError::Truncated << 0;
    // Four bytes are left for a count of 3, so the count looks possible and the failure comes at
    // the third element. Compare the row with 2 bytes left in
    // hostileLengthsFailBeforeReading_data(), which fails at the count.
    QTest::newRow("strict array short of its count") << hex("0a 00000003 0101 0100") << DecodeError::Truncated << 0;
    QTest::newRow("typed object alias cut") << hex("10 0005 782e") << DecodeError::Truncated << 0;
    QTest::newRow("typed object end missing") << hex("10 0001 78 0001 61 05") << DecodeError::Truncated << 0;
    QTest::newRow("reference index cut") << hex("07 00") << DecodeError::Truncated << 0;
    // 09 has a meaning only after an empty key. Where a value is due it is an unknown marker, at
    // the top level as well as inside an object.
    QTest::newRow("object end marker as a value") << hex("09") << DecodeError::UnknownMarker << 0;
    QTest::newRow("object end marker as a property value") << hex("03 0001 61 09") << DecodeError::UnknownMarker << 0;
    QTest::newRow("marker past the last type") << hex("12") << DecodeError::UnknownMarker << 0;
    QTest::newRow("marker 0xff") << hex("ff") << DecodeError::UnknownMarker << 0;
    // These three markers belong to AMF0 but aren't decoded, so they give Unsupported, unlike
    // bytes such as 12 that are no marker at all.
    QTest::newRow("movieclip") << hex("04") << DecodeError::Unsupported << 0;
    QTest::newRow("unsupported marker") << hex("0d") << DecodeError::Unsupported << 0;
    QTest::newRow("recordset") << hex("0e") << DecodeError::Unsupported << 0;
    // An error inside the AMF3 value comes out as the reader's own. The header 07 announces 3
    // bytes and one is there.
    QTest::newRow("switch to AMF3, value cut") << hex("11 06 07 61") << DecodeError::Truncated << 0;
    QTest::newRow("switch to AMF3, dictionary") << hex("11 11 03 00 04 01 04 02") << DecodeError::Unsupported << 0;
    QTest::newRow("forward reference") << hex("07 0000") << DecodeError::BadReference << 0;
    // The empty object takes index 0, so index 1 is one too far. The object was complete and is
    // kept.
    QTest::newRow("reference past the table") << hex("03 000009 07 0001") << DecodeError::BadReference << 1;
    // The object already has index 0 while its property is being read, but it isn't finished.
    // Allowing the reference would make the value contain itself.
    QTest::newRow("reference to the object being read")
        << hex("03 0001 6d 07 0000 000009") << DecodeError::BadReference << 0;
    QTest::newRow("values before the error are kept") << hex("0101 02 0001 61 ff") << DecodeError::UnknownMarker << 2;
}

void tst_Amf0::errors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(DecodeError, error);
    QFETCH(int, valuesBefore);
    QVariantList values;
    DecodeError got = DecodeError::None;
    // decodeAmf0() returns false and still fills the list, so callers can use the values that came
    // before the error.
    QVERIFY(!decodeAmf0(bytes, &values, &got));
    QCOMPARE(got, error);
    QCOMPARE(values.size(), valuesBefore);
}

void tst_Amf0::hostileLengthsFailBeforeReading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The offset just past the length field: marker and 32-bit length make 5, marker and 16-bit
    // length make 3.
    QTest::addColumn<qsizetype>("stopsAt");

    QTest::newRow("strict array count 0xffffffff") << hex("0a ffffffff 0101 0100 05") << qsizetype(5);
    // An element takes at least one byte, its marker, so 3 elements can't fit in the 2 bytes left.
    // The count is refused before any element is read.
    QTest::newRow("strict array count one past the bytes left") << hex("0a 00000003 0101") << qsizetype(5);
    QTest::newRow("long string 0xffffffff") << hex("0c ffffffff 6162 6364 65") << qsizetype(5);
    QTest::newRow("xml document 0xffffffff") << hex("0f ffffffff 6162") << qsizetype(5);
    QTest::newRow("string 0xffff") << hex("02 ffff 6162") << qsizetype(3);
    QTest::newRow("key 0xffff") << hex("03 ffff 6162") << qsizetype(3);
    QTest::newRow("typed alias 0xffff") << hex("10 ffff 6162") << qsizetype(3);
    // 1 byte for the object marker, 3 for the key, 1 for the array marker and 4 for the count make
    // 9.
    QTest::newRow("nested strict array count 0xffffffff") << hex("03 0001 61 0a ffffffff 05 05") << qsizetype(9);
}

void tst_Amf0::hostileLengthsFailBeforeReading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, stopsAt);
    Amf0Reader reader(bytes);
    QCOMPARE(reader.read(), QVariant());
    QCOMPARE(reader.error(), DecodeError::Truncated);
    // It stops right after the length, before reading any of what it announced.
    QCOMPARE(reader.position(), stopsAt);
}

void tst_Amf0::errorIsSticky()
{
    // The bad marker is followed by a complete boolean. After the error the reader must not pick
    // it up, since it can no longer know where a value starts.
    const QByteArray bytes = hex("ff 0101");
    Amf0Reader reader(bytes);
    QCOMPARE(reader.read(), QVariant());
    QCOMPARE(reader.error(), DecodeError::UnknownMarker);
    // Taken after the first failure and compared at the end, to show that the later calls don't
    // move the reader.
    const qsizetype position = reader.position();
    QCOMPARE(reader.read(), QVariant());
    QCOMPARE(reader.readAll(), QVariantList());
    QCOMPARE(reader.error(), DecodeError::UnknownMarker);
    QCOMPARE(reader.position(), position);
}

void tst_Amf0::readOnEmptyInputIsTruncated()
{
    // Braces are needed: with round brackets this line would declare a function. The order of the
    // checks matters as well, because readAll() accepts empty input while read() expects a value
    // and leaves an error that stays.
    Amf0Reader reader{QByteArray()};
    QVERIFY(reader.atEnd());
    QCOMPARE(reader.readAll(), QVariantList());
    QVERIFY(!reader.hasError());
    QCOMPARE(reader.read(), QVariant());
    QCOMPARE(reader.error(), DecodeError::Truncated);
}

void tst_Amf0::depthBound_data()
{
    QTest::addColumn<char>("kind");
    QTest::newRow("objects") << 'o';
    QTest::newRow("ecma arrays") << 'e';
    QTest::newRow("typed objects") << 't';
    QTest::newRow("strict arrays") << 'a';
}

void tst_Amf0::depthBound()
{
    QFETCH(char, kind);
    const DecodeLimits defaults;
    DecodeError error = DecodeError::None;
    // Exactly maxDepth containers are accepted and one more is refused, so the bound is inclusive.
    // The limit is taken from DecodeLimits, which keeps the test valid if the default changes.
    QCOMPARE(decodeAll(nested(kind, defaults.maxDepth), &error).size(), 1);
    QCOMPARE(error, DecodeError::None);
    QVERIFY(decodeAll(nested(kind, defaults.maxDepth + 1), &error).isEmpty());
    QCOMPARE(error, DecodeError::TooDeep);
    // Deep enough to exhaust the stack if nothing stopped it.
    decodeAll(nested(kind, 200000), &error);
    QCOMPARE(error, DecodeError::TooDeep);

    DecodeLimits tight;
    // Repeats the check with a limit of the caller's own, to show that the reader follows the
    // limits it is given and not just the defaults.
    tight.maxDepth = 3;
    decodeAll(nested(kind, 3), &error, tight);
    QCOMPARE(error, DecodeError::None);
    decodeAll(nested(kind, 4), &error, tight);
    QCOMPARE(error, DecodeError::TooDeep);
}

void tst_Amf0::backReferenceResolves()
{
    // The object takes index 0 and the array index 1. The array holds the object twice, and the
    // last reference, at the top level, brings back the whole array. That gives the three values
    // a, [a,a] and [a,a].
    const QByteArray bytes = AmfBytes()
                                 .object()
                                 .key(QStringLiteral("a"))
                                 .number(1)
                                 .objectEnd()
                                 .strictArray(2)
                                 .reference(0)
                                 .reference(0)
                                 .reference(1);
    DecodeError error = DecodeError::None;
    const QVariantList values = decodeAll(bytes, &error);
    QCOMPARE(error, DecodeError::None);
    const QVariant a = QVariantMap{{QStringLiteral("a"), 1.0}};
    const QVariant list = QVariantList{a, a};
    QCOMPARE(describe(values), describe(QVariantList{a, list, list}));
}

void tst_Amf0::referenceTableFollowsReadingOrder()
{
    // Indices go to complex values as they start: the outer object before what it holds.
    const QByteArray bytes = AmfBytes()
                                 .object()
                                 .key(QStringLiteral("list"))
                                 .strictArray(1)
                                 .number(7)
                                 .key(QStringLiteral("map"))
                                 .ecmaArray(1)
                                 .key(QStringLiteral("k"))
                                 .boolean(true)
                                 .objectEnd()
                                 .objectEnd()
                                 .typed(QStringLiteral("x.T"))
                                 .key(QStringLiteral("s"))
                                 .string(QStringLiteral("v"))
                                 .objectEnd()
                                 .string(QStringLiteral("strings take no index"))
                                 .strictArray(4)
                                 .reference(1)
                                 .reference(2)
                                 .reference(3)
                                 .reference(0);
    DecodeError error = DecodeError::None;
    const QVariantList values = decodeAll(bytes, &error);
    QCOMPARE(error, DecodeError::None);
    QCOMPARE(values.size(), 4);
    const QVariant list = QVariantList{7.0};
    const QVariant map = ecma({{QStringLiteral("k"), true}});
    const QVariant t = typed(QStringLiteral("x.T"), {{QStringLiteral("s"), QStringLiteral("v")}});
    // The outer object has index 0, its list 1, its map 2 and the typed object 3. The string takes
    // none, which would show if the count went wrong. The references 1, 2, 3, 0 must therefore
    // give list, map, typed object and outer object in that order.
    QCOMPARE(describe(values.at(3)), describe(QVariantList{list, map, t, values.at(0)}));
    QCOMPARE(values.at(0).toMap().value(QStringLiteral("list")), list);
}

void tst_Amf0::referenceCountIsBounded()
{
    DecodeLimits limits;
    // The bound counts values that could be referred to, not references made. There is no
    // reference in these bytes: the object and the array use up both slots, and the third
    // container fails.
    limits.maxReferences = 2;
    const QByteArray bytes = AmfBytes().object().objectEnd().strictArray(0).object().objectEnd();
    DecodeError error = DecodeError::None;
    QCOMPARE(decodeAll(bytes, &error, limits).size(), 2);
    QCOMPARE(error, DecodeError::TooLarge);
}

void tst_Amf0::referencesCannotBlowUpTheTree()
{
    // Each array holds the previous one twice: 40 levels would stand for 2^40 copies.
    AmfBytes b;
    // Array 0 costs 5 bytes for marker and count plus 103 for the string, so 108. Each later one
    // costs 5 plus twice the one before: 221, 447, 899. A reference is charged at the full size of
    // what it stands for.
    b.strictArray(1).string(QString(100, u'x'));
    // Strings take no index, so array i has index i and i - 1 is the array just before it.
    for (int i = 1; i < 40; ++i)
        b.strictArray(2).reference(quint16(i - 1)).reference(quint16(i - 1));
    DecodeError error = DecodeError::None;
    const QVariantList values = decodeAll(b, &error);
    QCOMPARE(error, DecodeError::TooLarge);
    // Array i stands for about 108 * 2^i bytes; with what came before, array 19 passes the default
    // 64 MiB, so arrays 0..18 come out.
    QCOMPARE(values.size(), 19);

    DecodeLimits limits;
    // The total counts, not a single value: 108 + 221 + 447 = 776 stays within 1000, and adding
    // 899 makes 1675.
    limits.maxExpandedBytes = 1000;
    // 108 + 221 + 447 bytes fit; the fourth array (899 more) does not.
    QCOMPARE(decodeAll(b, &error, limits).size(), 3);
    QCOMPARE(error, DecodeError::TooLarge);
}

void tst_Amf0::referencesCannotNestDeeperThanTheBound()
{
    DecodeLimits limits;
    limits.maxDepth = 4;
    // A value 3 levels deep, copied in at depth 1, reaches 4: allowed; at depth 2 it would reach 5.
    const QByteArray deep = nested('a', 3);
    // The wrapping array is slot 3. It sits at level 1 and the copy adds 3, which makes 4.
    const QByteArray fits = AmfBytes().raw(deep).strictArray(1).reference(0);
    const QByteArray tooDeep = AmfBytes().raw(deep).strictArray(1).strictArray(1).reference(0);
    DecodeError error = DecodeError::None;
    QCOMPARE(decodeAll(fits, &error, limits).size(), 2);
    QCOMPARE(error, DecodeError::None);
    // The failing value is dropped as a whole, so only the original nested array comes out.
    QCOMPARE(decodeAll(tooDeep, &error, limits).size(), 1);
    QCOMPARE(error, DecodeError::TooDeep);

    // A container that holds a copy is as deep as the copy makes it (slot 3 is 4 levels deep).
    const QByteArray copyOfCopy = AmfBytes().raw(fits).strictArray(1).reference(3);
    QCOMPARE(decodeAll(copyOfCopy, &error, limits).size(), 2);
    QCOMPARE(error, DecodeError::TooDeep);
    // With one more level allowed the same bytes decode fully, which shows that depth was the sole
    // reason for the failure above.
    limits.maxDepth = 5;
    QCOMPARE(decodeAll(copyOfCopy, &error, limits).size(), 3);
    QCOMPARE(error, DecodeError::None);
}

void tst_Amf0::unknownAliasStaysTypedObject()
{
    // Another alias is registered so that the lookup runs on a registry that isn't empty. Its
    // decoder returns 42, so using it by mistake would be obvious in the result.
    ClassRegistry::instance().add(
        {QStringLiteral("x.Known"), 0, [](const QVariantMap &) { return QVariant(42.0); }, {}});
    const QByteArray bytes =
        AmfBytes().typed(QStringLiteral("x.Unknown")).key(QStringLiteral("a")).number(1).objectEnd();
    Amf0Reader reader(bytes);
    const QVariant value = reader.read();
    QVERIFY(!reader.hasError());
    QCOMPARE(value.typeId(), qMetaTypeId<TypedObject>());
    QCOMPARE(value, typed(QStringLiteral("x.Unknown"), {{QStringLiteral("a"), 1.0}}));
    // It writes back as it came.
    QCOMPARE(encodeAmf0({value}).toHex(), bytes.toHex());
}

void tst_Amf0::registeredAliasDecodesThroughItsEntry()
{
    QVariantMap seen;
    // An entry is given as alias, metatype id, decoder and encoder. The decoder keeps a copy of
    // the fields it was handed, which lets the test check them separately from the point it makes.
    ClassRegistry::instance().add(
        {QStringLiteral("x.Point"),
         qMetaTypeId<TestPoint>(),
         [&seen](const QVariantMap &fields) {
             seen = fields;
             return QVariant::fromValue(
                 TestPoint{fields.value(QStringLiteral("x")).toDouble(), fields.value(QStringLiteral("y")).toDouble()});
         },
         {}});
    // The array is index 0 and the typed object index 1. The reference must give the point made by
    // the decoder, not the raw fields. The fields arrive as y, x to show that the decoder finds
    // them by name.
    const QByteArray bytes = AmfBytes()
                                 .strictArray(2)
                                 .typed(QStringLiteral("x.Point"))
                                 .key(QStringLiteral("y"))
                                 .number(2)
                                 .key(QStringLiteral("x"))
                                 .number(1)
                                 .objectEnd()
                                 .reference(1);
    DecodeError error = DecodeError::None;
    const QVariantList values = decodeAll(bytes, &error);
    QCOMPARE(error, DecodeError::None);
    QCOMPARE(seen, (QVariantMap{{QStringLiteral("x"), 1.0}, {QStringLiteral("y"), 2.0}}));
    const QVariant point = QVariant::fromValue(TestPoint{1, 2});
    // One value, the array: the element is spelled as a QVariant, since a braced QVariantList alone
    // would be taken as a copy by one compiler and as the one element by another.
    QCOMPARE(values, (QVariantList{QVariant(QVariantList{point, point})}));
}

void tst_Amf0::registeredTypeEncodesUnderItsAlias()
{
    // This entry has both directions. The encoder returns just the fields; the alias and the
    // marker 10 are put around them by the writer.
    ClassRegistry::instance().add(
        {QStringLiteral("x.Point"), qMetaTypeId<TestPoint>(),
         [](const QVariantMap &fields) {
             return QVariant::fromValue(
                 TestPoint{fields.value(QStringLiteral("x")).toDouble(), fields.value(QStringLiteral("y")).toDouble()});
         },
         [](const QVariant &v) {
             const TestPoint p = v.value<TestPoint>();
             return QVariantMap{{QStringLiteral("x"), p.x}, {QStringLiteral("y"), p.y}};
         }});
    const QVariant point = QVariant::fromValue(TestPoint{1, 2});
    Amf0Writer writer;
    // The point sits inside a map, so the registry must be consulted for nested values and not
    // just at the top level.
    writer.write(QVariantMap{{QStringLiteral("p"), point}});
    QVERIFY(!writer.hasError());
    QCOMPARE(writer.data().toHex(' '), AmfBytes()
                                           .object()
                                           .key(QStringLiteral("p"))
                                           .typed(QStringLiteral("x.Point"))
                                           .key(QStringLiteral("x"))
                                           .number(1)
                                           .key(QStringLiteral("y"))
                                           .number(2)
                                           .objectEnd()
                                           .objectEnd()
                                           .bytes()
                                           .toHex(' '));
    QVariantList back;
    // The same entry turns the fields back into a TestPoint, so the tree read equals the one
    // written.
    QVERIFY(decodeAmf0(writer.data(), &back));
    QCOMPARE(back, (QVariantList{QVariantMap{{QStringLiteral("p"), point}}}));
}

void tst_Amf0::registryEdgeCases()
{
    ClassRegistry &registry = ClassRegistry::instance();
    const QVariantMap fields{{QStringLiteral("a"), 1.0}};

    // Listed without a decoder, or with one that cannot use the fields: the plain form is kept.
    registry.add({QStringLiteral("x.Plain"), 0, {}, {}});
    // An invalid QVariant from a decoder means that it couldn't use the fields. The caller then
    // gets a TypedObject with alias and fields intact, so nothing is lost.
    registry.add({QStringLiteral("x.Picky"), 0, [](const QVariantMap &) { return QVariant(); }, {}});
    QVERIFY(registry.contains(QStringLiteral("x.Plain")));
    QCOMPARE(registry.decodeTyped(QStringLiteral("x.Plain"), fields), typed(QStringLiteral("x.Plain"), fields));
    QCOMPARE(registry.decodeTyped(QStringLiteral("x.Picky"), fields), typed(QStringLiteral("x.Picky"), fields));
    QVERIFY(!registry.contains(QStringLiteral("x.Other")));
    QVERIFY(!registry.find(QStringLiteral("x.Other")));

    // Replacing an alias drops its old type; moving a type to a new alias writes it under the new one.
    const int pointType = qMetaTypeId<TestPoint>();
    auto encode = [](const QVariant &) { return QVariantMap(); };
    registry.add({QStringLiteral("x.Old"), pointType, {}, encode});
    QCOMPARE(registry.findByMetaType(pointType)->alias, QStringLiteral("x.Old"));
    // The type now belongs to x.New, while x.Old remains listed and still names the same type.
    registry.add({QStringLiteral("x.New"), pointType, {}, encode});
    QCOMPARE(registry.findByMetaType(pointType)->alias, QStringLiteral("x.New"));
    // Replacing x.Old must remove its own link to the type at most. Cutting the link by type
    // without checking the alias would take it away from x.New.
    registry.add({QStringLiteral("x.Old"), 0, {}, {}});
    QCOMPARE(registry.findByMetaType(pointType)->alias, QStringLiteral("x.New"));
    // Now the alias that does own the type is replaced by an entry without one, so the type is no
    // longer found.
    registry.add({QStringLiteral("x.New"), 0, {}, {}});
    QVERIFY(!registry.findByMetaType(pointType));
    // Several entries were added with type 0, meaning none. It must not work as a key, or values
    // of unknown type would be written under one of those aliases.
    QVERIFY(!registry.findByMetaType(0));

    registry.clear();
    QVERIFY(!registry.contains(QStringLiteral("x.Plain")));
}

void tst_Amf0::writerFlagsWhatItCannotWrite()
{
    {
        Amf0Writer writer;
        // QSize has no AMF0 form. Null takes its place so that the announced count of 2 stays true
        // and the boolean after it is still read correctly.
        writer.write(QVariantList{QVariant(QSize(1, 2)), true});
        QVERIFY(writer.hasError());
        // The output stays readable: the value that could not be written is null.
        QCOMPARE(writer.data().toHex(' '), hex("0a 00000002 05 0101").toHex(' '));
    }
    {
        Amf0Writer writer;
        // A key has a 16-bit length and no long form, so 65536 bytes can't be written. The whole
        // property is left out, key and value, while the other one is kept and the object is
        // closed as usual.
        writer.write(QVariantMap{{longText(65536), 1}, {QStringLiteral("k"), true}});
        QVERIFY(writer.hasError());
        QCOMPARE(writer.data().toHex(' '), hex("03 0001 6b 0101 000009").toHex(' '));
    }
    {
        // A listed type without a way to write it.
        ClassRegistry::instance().add({QStringLiteral("x.Point"), qMetaTypeId<TestPoint>(), {}, {}});
        Amf0Writer writer;
        // Being listed isn't enough for a type to be written: with no encoder in its entry the
        // value becomes null and the error is set.
        writer.write(QVariant::fromValue(TestPoint{1, 2}));
        QVERIFY(writer.hasError());
        QCOMPARE(writer.data().toHex(' '), hex("05").toHex(' '));
    }
    {
        Amf0Writer writer;
        // The values follow each other with no count or marker around them, the same layout that
        // readAll() takes.
        writer.writeAll({1, QStringLiteral("a")});
        QVERIFY(!writer.hasError());
        // take() hands over the bytes and leaves the writer empty, whereas data() leaves them in
        // place.
        QCOMPARE(writer.take().toHex(' '), hex("00 3ff0000000000000 02 0001 61").toHex(' '));
        QVERIFY(writer.data().isEmpty());
    }
}

QTEST_GUILESS_MAIN(tst_Amf0)
#include "tst_Amf0.moc"
