// Cross-checks the AMF0 codec against librtmp's AMF functions, an implementation written apart
// from ours: what we write librtmp must read as the same tree, and what librtmp writes we must read.
// librtmp has no typed objects and no references, folds undefined into null and cannot write a
// named null or an empty key, so the comparisons stay inside what it handles.

#include "Amf0Samples.h"

#include "protocol/amf/Amf0.h"

#include <QRandomGenerator>
#include <QTest>

#include <librtmp/amf.h>
#include <librtmp/log.h>

#include <cstring>
#include <deque>
#include <iterator>
#include <limits>

using namespace ozo::amf;
using amf0samples::describe;
using amf0samples::utc;

namespace {

// The wrapper type is what tells the two kinds of map apart: a bare QVariantMap stands for an
// anonymous object, an EcmaArray for an ECMA array, and both sides of a comparison must agree on
// which one it is.
QVariant ecma(const QVariantMap &items)
{
    return QVariant::fromValue(EcmaArray{items});
}

// --- librtmp's tree -> ours --------------------------------------------------------------------

QString fromAval(const AVal &a)
{
    // The explicit length matters: an AVal need not end in a zero byte, and the generated strings
    // can hold U+0000 in the middle, where a conversion that looks for a terminator would cut them
    // short.
    return QString::fromUtf8(a.av_val, a.av_len);
}

// Declared ahead because fromRtmp() and propertiesFromRtmp() call each other for nested objects.
QVariant fromRtmp(const AMFObjectProperty &p);

// Collecting into a QVariantMap sorts the members by key, so the order librtmp met them in has no
// effect on a comparison. If a name came twice, the later value would replace the earlier one.
QVariantMap propertiesFromRtmp(const AMFObject &o)
{
    QVariantMap map;
    for (int i = 0; i < o.o_num; ++i)
        map.insert(fromAval(o.o_props[i].p_name), fromRtmp(o.o_props[i]));
    return map;
}

// Turns one librtmp property into our value and recurses into containers. The property's own name
// is not looked at here; propertiesFromRtmp() takes it for object members, and array items have
// none worth keeping.
QVariant fromRtmp(const AMFObjectProperty &p)
{
    switch (p.p_type) {
    case AMF_NUMBER:
        return p.p_vu.p_number;
    case AMF_BOOLEAN:
        // librtmp keeps a decoded boolean in the number field of the value union, so there is no
        // separate flag to read.
        return p.p_vu.p_number != 0;
    case AMF_STRING:
    case AMF_LONG_STRING:
    // Short strings, long strings and XML documents all end as a plain QString, since our tree
    // does not record which wire form a text used.
    case AMF_XML_DOC:
        return fromAval(p.p_vu.p_aval);
    case AMF_NULL:
    case AMF_UNDEFINED:
        return QVariant();
    case AMF_OBJECT:
        return propertiesFromRtmp(p.p_vu.p_object);
    case AMF_ECMA_ARRAY:
        return ecma(propertiesFromRtmp(p.p_vu.p_object));
    // Array items are librtmp properties without a name, so their position in o_props is all that
    // gives the order.
    case AMF_STRICT_ARRAY: {
        QVariantList list;
        for (int i = 0; i < p.p_vu.p_object.o_num; ++i)
            list << fromRtmp(p.p_vu.p_object.o_props[i]);
        return list;
    }
    // The stored number is milliseconds since the epoch. It is cut to a whole count and read as
    // UTC; no time zone offset enters the comparison.
    case AMF_DATE:
        return utc(qint64(p.p_vu.p_number));
    // A type with no counterpart becomes a marker text instead of a null, so that it can't pass
    // for a real null: type 7 would show up in the failure output as "<librtmp type 7>".
    default:
        return QStringLiteral("<librtmp type %1>").arg(int(p.p_type));
    }
}

/// Decodes a sequence of values with librtmp; the object is released when this goes away.
struct RtmpDecoded
{
    // librtmp's decoded strings point into the input instead of owning copies, so the buffer
    // behind `bytes` must outlive this object. The tests keep to this by declaring the writer,
    // sample or byte array before the decoder.
    explicit RtmpDecoded(const QByteArray &bytes)
    {
        // FALSE says that the values carry no names, as the top level of a message is a plain run
        // of values. The result is the number of bytes used, or -1 on a decoding error.
        consumed = AMF_Decode(&object, bytes.constData(), int(bytes.size()), FALSE);
    }
    // Frees the property arrays, nested ones included. The strings are not freed, as they belong
    // to the input buffer.
    ~RtmpDecoded() { AMF_Reset(&object); }
    // A copy would share the same property array, and the second destructor would free it again.
    RtmpDecoded(const RtmpDecoded &) = delete;
    RtmpDecoded &operator=(const RtmpDecoded &) = delete;

    // Converts the top-level values in wire order. Call it while the input buffer is alive,
    // because the strings are copied out of that buffer only here.
    QVariantList values() const
    {
        QVariantList list;
        for (int i = 0; i < object.o_num; ++i)
            list << fromRtmp(object.o_props[i]);
        return list;
    }

    AMFObject object{};
    // Tests compare this with the input size, so a tail that librtmp did not read, or an error,
    // fails even when the values before it look right.
    int consumed = -1;
};

// What librtmp can express of one of our trees: undefined reads back as null.
QVariant librtmpView(const QVariant &v)
{
    // Undefined is a user type wrapped in a QVariant, while null is the invalid QVariant. The
    // branch has to come before the final return, which would pass undefined on unchanged.
    if (v.typeId() == qMetaTypeId<Undefined>())
        return QVariant();
    if (v.typeId() == QMetaType::QVariantMap) {
        QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it)
            *it = librtmpView(*it);
        return m;
    }
    // The items go through the map branch above as a plain map and are then wrapped again, so
    // nested undefined values are replaced while the container stays an ECMA array.
    if (v.typeId() == qMetaTypeId<EcmaArray>())
        return ecma(librtmpView(v.value<EcmaArray>().items).toMap());
    if (v.typeId() == QMetaType::QVariantList) {
        QVariantList l = v.toList();
        for (QVariant &item : l)
            item = librtmpView(item);
        return l;
    }
    return v;
}

// The explicit QVariant picks the other overload, whose list branch does the work. Passing
// `values` as it is would call this same function without end.
QVariantList librtmpView(const QVariantList &values)
{
    return librtmpView(QVariant(values)).toList();
}

// --- our tree -> librtmp's, to encode with librtmp ---------------------------------------------

/// Keeps the UTF-8 bytes librtmp's AVals point into alive while it encodes.
class AvalStore
{
public:
    // av_len counts UTF-8 bytes, not characters: "é" gives 2. The returned AVal is good for as
    // long as the store lives.
    AVal aval(const QString &s)
    {
        m_bytes.push_back(s.toUtf8());
        QByteArray &b = m_bytes.back();
        return AVal{b.data(), int(b.size())};
    }

private:
    // A deque leaves its elements in place when one is added at the end, so the reference taken in
    // aval() and the pointers handed out earlier stay good.
    std::deque<QByteArray> m_bytes;
};

// Declared ahead for the recursion with objectToRtmp(). `name` is null for values that have no
// name: top-level values and array items.
AMFObjectProperty toRtmp(const QString *name, const QVariant &v, AvalStore &store);

// AMF_AddProp() copies the property structure, not what it points to. The nested property arrays
// therefore pass to the returned object, and the caller must release them by resetting the
// outermost property once.
AMFObject objectToRtmp(const QVariantMap &map, AvalStore &store)
{
    AMFObject o{};
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const AMFObjectProperty p = toRtmp(&it.key(), it.value(), store);
        AMF_AddProp(&o, &p);
    }
    return o;
}

// Builds the librtmp form of one value. Text is kept by `store`, nested property arrays by the
// result, so the store must outlive the encoding and the result needs AMFProp_Reset().
AMFObjectProperty toRtmp(const QString *name, const QVariant &v, AvalStore &store)
{
    AMFObjectProperty p;
    // Zeroing gives an empty name and, through the union, an empty object with no properties. The
    // array branch below relies on that when it adds its first item.
    std::memset(&p, 0, sizeof p);
    if (name)
        p.p_name = store.aval(*name);
    switch (v.typeId()) {
    // Numbers are accepted as double alone. An int in the tree falls to the default branch and
    // makes the encoding fail, so test rows must write 1.0, not 1.
    case QMetaType::Double:
        p.p_type = AMF_NUMBER;
        p.p_vu.p_number = v.toDouble();
        break;
    case QMetaType::Bool:
        p.p_type = AMF_BOOLEAN;
        p.p_vu.p_number = v.toBool() ? 1 : 0;
        break;
    case QMetaType::QString:
        // This type also covers texts over 65535 bytes: AMF_EncodeString() picks the long form by
        // length, which the 70000-character row exercises.
        p.p_type = AMF_STRING;
        p.p_vu.p_aval = store.aval(v.toString());
        break;
    case QMetaType::UnknownType:
        p.p_type = AMF_NULL;
        break;
    case QMetaType::QVariantMap:
        p.p_type = AMF_OBJECT;
        p.p_vu.p_object = objectToRtmp(v.toMap(), store);
        break;
    case QMetaType::QVariantList: {
        p.p_type = AMF_STRICT_ARRAY;
        for (const QVariant &item : v.toList()) {
            const AMFObjectProperty child = toRtmp(nullptr, item, store);
            AMF_AddProp(&p.p_vu.p_object, &child);
        }
        break;
    }
    // The id of a user type is handed out at run time and can't be a case label, so EcmaArray is
    // tested for here.
    default:
        if (v.typeId() == qMetaTypeId<EcmaArray>()) {
            p.p_type = AMF_ECMA_ARRAY;
            p.p_vu.p_object = objectToRtmp(v.value<EcmaArray>().items, store);
        } else {
            // AMFProp_Encode() refuses an invalid property with a null pointer.
            // encodeWithLibrtmp() then returns no bytes, so an unsupported value fails the test
            // instead of being left out silently.
            p.p_type = AMF_INVALID;
        }
        break;
    }
    return p;
}

// Encodes the values one after another without names. An empty result means failure; since each
// value takes at least its marker byte, a non-empty list that was written can't be mistaken for
// one.
QByteArray encodeWithLibrtmp(const QVariantList &values)
{
    // librtmp writes into a fixed buffer. The largest random case has 2 * 5^4 = 1250 leaves of at
    // most 300 * 4 = 1200 bytes, about 1.5 MB plus keys, which fits in these 4 MiB.
    QByteArray buffer(4 * 1024 * 1024, Qt::Uninitialized);
    char *out = buffer.data();
    char *const end = out + buffer.size();
    AvalStore store;
    for (const QVariant &v : values) {
        AMFObjectProperty p = toRtmp(nullptr, v, store);
        // Once an encode fails, `out` stays null and later values are skipped, but each property
        // is still built and reset, so nothing leaks.
        out = out ? AMFProp_Encode(&p, out, end) : nullptr;
        AMFProp_Reset(&p);
    }
    if (!out)
        return QByteArray();
    buffer.truncate(out - buffer.constData());
    return buffer;
}

// --- random trees inside what both sides handle ------------------------------------------------

/// Random value trees for the cross-checks; `forLibrtmpWriter` keeps out what librtmp cannot write.
class TreeGenerator
{
public:
    TreeGenerator(quint32 seed, bool forLibrtmpWriter) : m_rng(seed), m_forLibrtmpWriter(forLibrtmpWriter) {}

    // From depth 4 on only the first four, scalar, kinds are drawn, so containers sit at depths 0
    // to 3 and the recursion must end.
    QVariant value(int depth)
    {
        const int kinds = depth >= 4 ? 4 : 7;
        switch (m_rng.bounded(kinds)) {
        case 0:
            return number();
        case 1:
            return bool(m_rng.bounded(2));
        case 2:
            return text(m_rng.bounded(2) ? 12 : 300);
        case 3:
            // A value drawn here may become a map member, and librtmp can't write a named null, so
            // the writer case gets a number instead.
            return m_forLibrtmpWriter ? QVariant(number()) : nullOrUndefined();
        case 4:
            return map(depth);
        case 5:
            return ecma(map(depth));
        default: {
            QVariantList list;
            // Up to five items. A null is put in directly one time in five, in both modes, because
            // an array item has no name for librtmp to lose.
            const int n = int(m_rng.bounded(6));
            for (int i = 0; i < n; ++i)
                list << (m_rng.bounded(5) == 0 ? QVariant() : value(depth + 1));
            return list;
        }
        }
    }

private:
    QVariant nullOrUndefined() { return m_rng.bounded(2) ? QVariant() : QVariant::fromValue(Undefined{}); }

    double number()
    {
        // The literal 9007199254740993 is 2^53 + 1, which no double can hold; it becomes
        // 9007199254740992. NaN is unequal to itself, so a direct comparison of trees would fail
        // on it.
        static const double specials[] = {0.0,
                                          -0.0,
                                          1.0,
                                          -1.0,
                                          0.5,
                                          1e300,
                                          -1e-300,
                                          9007199254740993.0,
                                          std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::quiet_NaN()};
        switch (m_rng.bounded(3)) {
        case 0:
            return specials[m_rng.bounded(int(std::size(specials)))];
        case 1:
            // Whole numbers from -1000000 to 999999; the default case below gives fractions from
            // -500000 up to, but not including, 500000.
            return double(int(m_rng.bounded(2000000)) - 1000000);
        default:
            return (m_rng.generateDouble() - 0.5) * 1e6;
        }
    }

    QString text(int maxLength)
    {
        // The pieces take one to four bytes in UTF-8, and the emoji takes two UTF-16 units. The
        // zero character checks that both sides go by length and not by a terminator.
        static const char32_t pieces[] = {U'a', U'Z', U'0', U' ', U'.',  U'/', U'س', U'ل',
                                          U'ا', U'م', U'۲', U'é', U'中', U'😀', U'\0'};
        QString s;
        // The bound is exclusive, hence the + 1: lengths run from 0 to maxLength, counted in
        // pieces, not in UTF-16 units.
        const int n = int(m_rng.bounded(maxLength + 1));
        for (int i = 0; i < n; ++i) {
            const char32_t c = pieces[m_rng.bounded(int(std::size(pieces)))];
            s += QString::fromUcs4(&c, 1);
        }
        return s;
    }

    QVariantMap map(int depth)
    {
        QVariantMap m;
        // Up to five draws; a key drawn twice replaces its earlier value, so the map may come out
        // smaller.
        const int n = int(m_rng.bounded(6));
        for (int i = 0; i < n; ++i) {
            // librtmp drops the name of an empty key and of a null property when it writes.
            QString key = text(10);
            if (m_forLibrtmpWriter && key.isEmpty())
                key = QStringLiteral("k");
            m.insert(key, value(depth + 1));
        }
        return m;
    }

    QRandomGenerator m_rng;
    bool m_forLibrtmpWriter;
};

} // namespace

// Lets a Sample travel through a QVariant, which the test table needs. The macro specialises a
// template and has to stand at global scope, before the first use of the type.
Q_DECLARE_METATYPE(amf0samples::Sample)

/// The AMF0 codec checked against librtmp, in both directions.
class tst_Amf0Peer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void librtmpReadsWhatWeWrite_data();
    void librtmpReadsWhatWeWrite();
    void librtmpReadsRealMessagesAsWeDo_data();
    void librtmpReadsRealMessagesAsWeDo();
    void weReadLibrtmpsConnectPacket();
    void weReadWhatLibrtmpWrites_data();
    void weReadWhatLibrtmpWrites();
    void randomTreesBothWays();
};

void tst_Amf0Peer::initTestCase()
{
    // Qt Test calls this once before the first test, so librtmp's messages below critical are
    // silenced for the whole run.
    RTMP_LogSetLevel(RTMP_LOGCRIT);
}

void tst_Amf0Peer::librtmpReadsWhatWeWrite_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("connect command") << amf0samples::connectCommand().values;
    QTest::newRow("connect result") << amf0samples::resultReply().values;
    QTest::newRow("shared record") << amf0samples::sharedRecord().values;
    QTest::newRow("undefined reads as null") << QVariantList{QVariant::fromValue(Undefined{}), QVariant()};
    // An empty key and a named null appear only in this direction: librtmp can read both but can't
    // write them.
    QTest::newRow("empty key") << QVariantList{QVariantMap{{QString(), 1.0}, {QStringLiteral("n"), QVariant()}}};
    // Each letter takes two bytes, so the text is 140000 bytes long and can't fit a 16-bit length;
    // our writer must use the long string form.
    QTest::newRow("long string") << QVariantList{QString(70000, u'ش')};
    QTest::newRow("special numbers") << QVariantList{-0.0, std::numeric_limits<double>::infinity(), 1e-300,
                                                     std::numeric_limits<double>::max()};
    QTest::newRow("date") << QVariantList{utc(1700000000000), utc(-86400000)};
    QTest::newRow("ecma array") << QVariantList{
        ecma({{QStringLiteral("duration"), 12.5}, {QStringLiteral("stereo"), true}})};
    QTest::newRow("nested arrays") << QVariantList{
        QVariantList{QVariantList{}, QVariantList{1.0, QStringLiteral("x"), QVariantMap{}}}, ecma({})};
}

void tst_Amf0Peer::librtmpReadsWhatWeWrite()
{
    QFETCH(QVariantList, values);
    Amf0Writer writer;
    writer.writeAll(values);
    QVERIFY(!writer.hasError());
    const RtmpDecoded peer(writer.data());
    // All bytes must be used. Otherwise a wrong length that happened to leave the first values
    // intact would go unnoticed.
    QCOMPARE(peer.consumed, int(writer.data().size()));
    QCOMPARE(describe(peer.values()), describe(librtmpView(values)));
}

void tst_Amf0Peer::librtmpReadsRealMessagesAsWeDo_data()
{
    QTest::addColumn<amf0samples::Sample>("sample");
    QTest::newRow("connect command") << amf0samples::connectCommand();
    QTest::newRow("connect result") << amf0samples::resultReply();
    QTest::newRow("shared record") << amf0samples::sharedRecord();
}

void tst_Amf0Peer::librtmpReadsRealMessagesAsWeDo()
{
    // The same bytes, in the order a sender writes them, read by both.
    QFETCH(amf0samples::Sample, sample);
    const RtmpDecoded peer(sample.bytes);
    QCOMPARE(peer.consumed, int(sample.bytes.size()));
    QVariantList ours;
    // Both readers get the stored sample bytes, so our writer takes no part and a mistake shared
    // by our writer and reader can't hide.
    QVERIFY(decodeAmf0(sample.bytes, &ours));
    QCOMPARE(describe(peer.values()), describe(librtmpView(ours)));
}

void tst_Amf0Peer::weReadLibrtmpsConnectPacket()
{
    // Written the way librtmp's own client writes its connect command.
    char buffer[4096];
    char *const end = buffer + sizeof buffer;
    // AVal wants a non-const pointer, but the encoders only read through it. Counting with
    // strlen() gives bytes, which is right for the Persian title too.
    auto av = [](const char *s) { return AVal{const_cast<char *>(s), int(std::strlen(s))}; };
    AVal connect = av("connect"), app = av("app"), appValue = av("class/7781"), tcUrl = av("tcUrl"),
         tcUrlValue = av("rtmp://127.0.0.1:1935/class/7781"), fpad = av("fpad"), capabilities = av("capabilities"),
         flashVer = av("flashVer"), flashVerValue = av("LNX 9,0,124,2"), objectEncoding = av("objectEncoding"),
         title = av("title"), titleValue = av("ریاضی ۲");
    char *p = AMF_EncodeString(buffer, end, &connect);
    p = AMF_EncodeNumber(p, end, 1.0);
    *p++ = AMF_OBJECT;
    p = AMF_EncodeNamedString(p, end, &app, &appValue);
    p = AMF_EncodeNamedString(p, end, &flashVer, &flashVerValue);
    p = AMF_EncodeNamedString(p, end, &tcUrl, &tcUrlValue);
    p = AMF_EncodeNamedBoolean(p, end, &fpad, FALSE);
    p = AMF_EncodeNamedNumber(p, end, &capabilities, 15.0);
    p = AMF_EncodeNamedNumber(p, end, &objectEncoding, 0.0);
    // An object ends with an empty two-byte name followed by the end marker; writing the marker as
    // a 24-bit number gives exactly those bytes, 00 00 09.
    p = AMF_EncodeInt24(p, end, AMF_OBJECT_END);
    // Extra arguments after the command object, as a client appends its user and session records.
    *p++ = AMF_OBJECT;
    p = AMF_EncodeNamedString(p, end, &title, &titleValue);
    p = AMF_EncodeNamedNumber(p, end, &capabilities, -2.5);
    p = AMF_EncodeInt24(p, end, AMF_OBJECT_END);
    p = AMF_EncodeBoolean(p, end, TRUE);
    QVERIFY(p);
    // Copies the written part out of the stack buffer; both decoders below read this copy.
    const QByteArray bytes(buffer, p - buffer);

    QVariantList ours;
    DecodeError error = DecodeError::None;
    QVERIFY(decodeAmf0(bytes, &ours, &error));
    const QVariantList expected{
        QStringLiteral("connect"), 1.0,
        QVariantMap{{QStringLiteral("app"), QStringLiteral("class/7781")},
                    {QStringLiteral("flashVer"), QStringLiteral("LNX 9,0,124,2")},
                    {QStringLiteral("tcUrl"), QStringLiteral("rtmp://127.0.0.1:1935/class/7781")},
                    {QStringLiteral("fpad"), false},
                    {QStringLiteral("capabilities"), 15.0},
                    {QStringLiteral("objectEncoding"), 0.0}},
        QVariantMap{{QStringLiteral("title"), QStringLiteral("ریاضی ۲")}, {QStringLiteral("capabilities"), -2.5}},
        true};
    QCOMPARE(describe(ours), describe(expected));
    const RtmpDecoded peer(bytes);
    // librtmp reads back its own packet as well, which shows that the expected tree is not just
    // our own reading of the bytes.
    QCOMPARE(describe(peer.values()), describe(ours));
}

void tst_Amf0Peer::weReadWhatLibrtmpWrites_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("numbers and booleans") << QVariantList{0.0, -1.5, 1e300, true, false};
    QTest::newRow("strings") << QVariantList{QString(), QStringLiteral("سلام"), QStringLiteral("😀 a/b")};
    QTest::newRow("long string") << QVariantList{QString(70000, u'x')};
    // A null without a name is within what librtmp can write; the strict array in the next row
    // holds one for the same reason.
    QTest::newRow("null") << QVariantList{QVariant()};
    QTest::newRow("object with nested object and strict array") << QVariantList{
        QVariantMap{{QStringLiteral("id"), QStringLiteral("shape-12")},
                    {QStringLiteral("style"), QVariantMap{{QStringLiteral("alpha"), 0.5}}},
                    {QStringLiteral("points"), QVariantList{1.0, 2.0, QVariant(), QStringLiteral("p")}}}};
    QTest::newRow("ecma array") << QVariantList{
        ecma({{QStringLiteral("duration"), 12.5}, {QStringLiteral("x"), ecma({})}})};
    QTest::newRow("empty containers") << QVariantList{QVariantMap(), QVariantList(), ecma({})};
}

void tst_Amf0Peer::weReadWhatLibrtmpWrites()
{
    QFETCH(QVariantList, values);
    const QByteArray bytes = encodeWithLibrtmp(values);
    QVERIFY(!bytes.isEmpty());
    QVariantList ours;
    DecodeError error = DecodeError::None;
    QVERIFY2(decodeAmf0(bytes, &ours, &error), qPrintable(QString::number(int(error))));
    // The values go in unchanged, without librtmpView(), because the rows hold no undefined value
    // that would read back as null.
    QCOMPARE(describe(ours), describe(values));
}

void tst_Amf0Peer::randomTreesBothWays()
{
    // The seed fixes the whole tree, and failed decodes name it, so a failure can be repeated by
    // running that seed alone.
    for (quint32 seed = 1; seed <= 400; ++seed) {
        {
            TreeGenerator gen(seed, false);
            // Braced initialisation evaluates left to right, so the two trees come from the
            // generator in a fixed order.
            const QVariantList values{gen.value(0), gen.value(0)};
            Amf0Writer writer;
            writer.writeAll(values);
            const RtmpDecoded peer(writer.data());
            QVERIFY2(peer.consumed == writer.data().size(), qPrintable(QStringLiteral("seed %1").arg(seed)));
            QCOMPARE(describe(peer.values()), describe(librtmpView(values)));
        }
        {
            // A new generator with the same seed gives other trees here, since the flag replaces
            // the null draws by number draws and so shifts what follows.
            TreeGenerator gen(seed, true);
            const QVariantList values{gen.value(0), gen.value(0)};
            const QByteArray bytes = encodeWithLibrtmp(values);
            QVERIFY2(!bytes.isEmpty(), qPrintable(QStringLiteral("seed %1").arg(seed)));
            QVariantList ours;
            QVERIFY2(decodeAmf0(bytes, &ours), qPrintable(QStringLiteral("seed %1").arg(seed)));
            QCOMPARE(describe(ours), describe(values));
        }
    }
}

QTEST_GUILESS_MAIN(tst_Amf0Peer)
#include "tst_Amf0Peer.moc"
