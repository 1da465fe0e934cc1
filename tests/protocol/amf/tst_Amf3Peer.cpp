// The AMF3 codec and the remoting envelopes against an independent AMF3 implementation (the npm
// package amf3-ts, run by node through tests/protocol/amf/peer/amf3peer.js): what one side writes the
// other must read as the same value, and where both write the canonical form the bytes must agree.
//
// The peer reads and writes the values inside an externalizable body with tables of their own, where
// this codec (like the reference players and servers) shares the enclosing stream's tables, so the
// envelope cases hold parameters that never refer to one another. Sealed typed objects and arrays with
// named members are left out: the peer does not write them as the format has them.

#include "protocol/amf/Amf3Reader.h"
#include "protocol/amf/Amf3Writer.h"
#include "protocol/remoting/AnswerEnvelope.h"
#include "protocol/remoting/RemotingAliases.h"
#include "protocol/remoting/RequestEnvelope.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <cmath>

using namespace ozo::amf;
using namespace ozo::remoting;

namespace {

// Tag only, for values whose type says everything: "null" and "undefined". These have no "v"
// member at all, and since descriptions are compared as whole JSON objects, a stray "v" would make
// two of them differ.
QJsonObject d(const char *type)
{
    return QJsonObject{{QStringLiteral("t"), QLatin1String(type)}};
}

// The tag keeps apart values that plain JSON would merge: a date and a number are both JSON
// numbers, a byte array and a string both JSON strings. d("date", 5) and d("number", 5) therefore
// compare unequal.
QJsonObject d(const char *type, const QJsonValue &v)
{
    return QJsonObject{{QStringLiteral("t"), QLatin1String(type)}, {QStringLiteral("v"), v}};
}

// JSON has no NaN literal, so NaN travels as the string "NaN" under the number tag. That also
// makes it comparable: two NaN doubles are never equal, two such strings are.
QJsonObject num(double v)
{
    return std::isnan(v) ? d("number", QStringLiteral("NaN")) : d("number", v);
}

QJsonObject str(const QString &v)
{
    return d("string", v);
}

QJsonObject arr(const QJsonArray &items)
{
    return d("array", items);
}

QJsonObject obj(const QJsonObject &members)
{
    return d("object", members);
}

/// The peer's description of a value of the tree.
QJsonValue describe(const QVariant &v)
{
    // Switches on the exact stored type and converts nothing. A QVariant holding an int is not a
    // Double and falls to the default branch, which is why the case tables write 12.0 and not 12.
    switch (v.typeId()) {
    // An invalid QVariant, the one QVariant() makes, is this tree's null.
    case QMetaType::UnknownType:
        return d("null");
    case QMetaType::Bool:
        return d("bool", v.toBool());
    case QMetaType::Double:
        return num(v.toDouble());
    case QMetaType::QString:
        return str(v.toString());
    case QMetaType::QDateTime:
        // Only the instant is described, as milliseconds since the epoch; the time zone is
        // dropped. Dates before 1970 come out negative, so one day before the epoch is -86400000.
        return d("date", double(v.toDateTime().toMSecsSinceEpoch()));
    case QMetaType::QByteArray:
        // toHex gives lowercase digits without separators, so the hex in the case tables has to be
        // lowercase as well: the bytes 00 01 fe ff become "0001feff".
        return d("bytes", QString::fromLatin1(v.toByteArray().toHex()));
    case QMetaType::QVariantList: {
        QJsonArray items;
        for (const QVariant &item : v.toList())
            items.append(describe(item));
        return arr(items);
    }
    // Members are described recursively. QVariantMap and QJsonObject both keep their keys sorted,
    // so the order in which a case lists its members has no effect.
    case QMetaType::QVariantMap: {
        QJsonObject members;
        const QVariantMap map = v.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            members.insert(it.key(), describe(it.value()));
        return obj(members);
    }
    default:
        // Undefined is a custom type whose id is assigned at run time, so it is tested here and
        // not in a case label.
        if (v.typeId() == qMetaTypeId<Undefined>())
            return d("undefined");
        // A type the cases do not foresee becomes "other" with its type name, so it shows up in
        // the failed comparison by name. The value itself is not included: two values of the same
        // unforeseen type describe alike.
        return d("other", QString::fromLatin1(v.typeName()));
    }
}

// Each call uses a new writer, so the reference tables start empty and the bytes depend on `value`
// alone. The byte comparisons rely on that, since each value is set against one encoded by the
// peer as a job of its own.
QByteArray writeAmf3(const QVariant &value)
{
    Amf3Writer writer;
    writer.write(value);
    return writer.take();
}

// One value in both notations: `peer` is the JSON description sent to the peer, `ours` the tree on
// this side. The name is also the test row's tag and part of the result key, so it must be unique
// within its table; a duplicate would overwrite the earlier result.
struct ValueCase
{
    const char *name;
    QJsonObject peer; ///< what the peer writes and should read
    QVariant ours;    ///< what this codec should read and writes
    bool bothWays;    ///< this codec's writing of `ours` reads back in the peer as `peer`
    bool sameBytes;   ///< and both write the same bytes
};

// The integers sit on the edges of AMF3's variable-length form, which holds 7 bits in one byte, 14
// in two, 21 in three and 29 in four: 127 is the last one-byte value, 128 = 2^7, 16384 = 2^14 and
// 2097152 = 2^21 the first of the next lengths. Signed, 29 bits span -268435456 to 268435455; one
// step beyond either end, the value has to go as a double.
QList<ValueCase> valueCases()
{
    // The letter takes two bytes in UTF-8, so the string is 400 bytes long. Its header is 400 * 2
    // + 1 = 801, above 127, and so needs two bytes. Counting characters instead of bytes would
    // give 401 and fail the comparison.
    const QString longText(200, u'ق');
    return {
        {"integer 0", num(0), 0.0, true, true},
        {"integer 127, one byte", num(127), 127.0, true, true},
        {"integer 128, two bytes", num(128), 128.0, true, true},
        {"integer 16384, three bytes", num(16384), 16384.0, true, true},
        {"integer 2097152, four bytes", num(2097152), 2097152.0, true, true},
        {"integer largest", num(268435455), 268435455.0, true, true},
        {"integer -1", num(-1), -1.0, true, true},
        {"integer smallest", num(-268435456), -268435456.0, true, true},
        {"past the integer range", num(268435456), 268435456.0, true, true},
        {"below the integer range", num(-268435457), -268435457.0, true, true},
        {"double", num(1.5), 1.5, true, true},
        {"double large", num(1.7e300), 1.7e300, true, true},
        {"NaN", num(std::nan("")), std::nan(""), true, true},
        {"true", d("bool", true), true, true, true},
        {"false", d("bool", false), false, true, true},
        {"null", d("null"), QVariant(), true, true},
        {"undefined", d("undefined"), QVariant::fromValue(Undefined{}), true, true},
        {"string empty", str(QStringLiteral("")), QStringLiteral(""), true, true},
        {"string", str(QStringLiteral("abc")), QStringLiteral("abc"), true, true},
        {"string utf-8", str(QStringLiteral("سلام دنیا")), QStringLiteral("سلام دنیا"), true, true},
        {"string with a two-byte length", str(longText), longText, true, true},
        {"repeated strings by reference",
         arr({str(QStringLiteral("a")), str(QStringLiteral("a")), str(QStringLiteral("b")), str(QStringLiteral("a"))}),
         QVariantList{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")}, true, true},
        {"date", d("date", 1700000000000.0), QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC), true, true},
        {"date before 1970", d("date", -86400000.0), QDateTime::fromMSecsSinceEpoch(-86400000, Qt::UTC), true, true},
        {"byte array", d("bytes", QStringLiteral("0001feff")), QByteArray::fromHex("0001feff"), true, true},
        {"array", arr({num(1), str(QStringLiteral("x")), d("bool", true)}),
         QVariantList{1.0, QStringLiteral("x"), true}, true, true},
        {"nested arrays", arr({arr({num(1)}), arr({num(2), num(3.5)})}),
         QVariantList{QVariantList{1.0}, QVariantList{2.0, 3.5}}, true, true},
        {"object", obj({{QStringLiteral("a"), num(1)}, {QStringLiteral("b"), str(QStringLiteral("x"))}}),
         QVariantMap{{QStringLiteral("a"), 1.0}, {QStringLiteral("b"), QStringLiteral("x")}}, true, true},
        {"objects sharing traits and names",
         arr({obj({{QStringLiteral("a"), num(1)}}), obj({{QStringLiteral("a"), str(QStringLiteral("a"))}})}),
         QVariantList{QVariantMap{{QStringLiteral("a"), 1.0}}, QVariantMap{{QStringLiteral("a"), QStringLiteral("a")}}},
         true, true},
        {"running-session rows",
         arr({obj({{QStringLiteral("classSessionForNow"), num(12)},
                   {QStringLiteral("courseName"), str(QStringLiteral("ریاضی ۲"))},
                   {QStringLiteral("sessionForNow"),
                    obj({{QStringLiteral("mustBeginDate"),
                          obj({{QStringLiteral("hour"), num(9)}, {QStringLiteral("minute"), num(5)}})},
                         {QStringLiteral("mustEndDate"),
                          obj({{QStringLiteral("hour"), num(10)}, {QStringLiteral("minute"), num(30)}})}})}})}),
         QVariantList{QVariantMap{
             {QStringLiteral("classSessionForNow"), 12.0},
             {QStringLiteral("courseName"), QStringLiteral("ریاضی ۲")},
             {QStringLiteral("sessionForNow"),
              QVariantMap{{QStringLiteral("mustBeginDate"),
                           QVariantMap{{QStringLiteral("hour"), 9.0}, {QStringLiteral("minute"), 5.0}}},
                          {QStringLiteral("mustEndDate"),
                           QVariantMap{{QStringLiteral("hour"), 10.0}, {QStringLiteral("minute"), 30.0}}}}}}},
         true, true},
        // Vectors this codec only reads (as lists).
        // The peer writes no negative items in an int vector; this codec reads them (tst_Amf3).
        {"vector of int", d("vint", QJsonArray{1, 7, 2147483647}), QVariantList{1.0, 7.0, 2147483647.0}, false, false},
        {"vector of uint", d("vuint", QJsonArray{0, 4294967295.0}), QVariantList{0.0, 4294967295.0}, false, false},
        {"vector of double", d("vdouble", QJsonArray{1.5, -0.25}), QVariantList{1.5, -0.25}, false, false},
    };
}

// A call as its separate parts. There is no peer description here: initTestCase and
// requestEnvelope derive it from `parameters` with describe().
struct EnvelopeCase
{
    const char *name;
    QString service;
    QString operation;
    QVariantList parameters;
};

// In the mixed case 5e9 lies beyond the integer range and 3.0 within it, so both number forms
// occur, and QVariant() puts a null between other values. Its strings, "k" and "v" included, are
// all different; a new parameter must not repeat one, or the two sides would number their
// references differently.
QList<EnvelopeCase> requestCases()
{
    return {
        {"getCurrentDate, no parameters", QStringLiteral("dateService"), QStringLiteral("getCurrentDate"), {}},
        {"getUserById", QStringLiteral("userService"), QStringLiteral("getUserById"), {QStringLiteral("sara.k")}},
        {"mixed parameters",
         QStringLiteral("classService"),
         QStringLiteral("getClassByCourseGroup"),
         {QStringLiteral("MATH-2"), 3.0, 5e9, true, QVariant(), QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}},
          QVariantList{QStringLiteral("p.pdf"), QStringLiteral("q.pdf")},
          QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC)}},
    };
}

// Holds only the result inside the envelope, in both notations; the envelope around it is added by
// the peer for its bytes and by answerEnvelope() for ours.
struct AnswerCase
{
    const char *name;
    QJsonObject peer;
    QVariant ours;
};

QList<AnswerCase> answerCases()
{
    return {
        {"a null result", d("null"), QVariant()},
        {"a number", num(3), 3.0},
        {"a record",
         obj({{QStringLiteral("id"), num(7781)}, {QStringLiteral("courseName"), str(QStringLiteral("فیزیک"))}}),
         QVariantMap{{QStringLiteral("id"), 7781.0}, {QStringLiteral("courseName"), QStringLiteral("فیزیک")}}},
        // A list whose items share no traits or names: the peer's body writer would number them afresh.
        {"a list",
         arr({obj({{QStringLiteral("name"), str(QStringLiteral("a.pdf"))}, {QStringLiteral("size"), num(10)}}),
              str(QStringLiteral("b.pdf")), num(20.5)}),
         QVariantList{QVariantMap{{QStringLiteral("name"), QStringLiteral("a.pdf")}, {QStringLiteral("size"), 10.0}},
                      QStringLiteral("b.pdf"), 20.5}},
    };
}

} // namespace

/// AMF3 values and the remoting envelopes, cross-checked with an independent implementation.
class tst_Amf3Peer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void peerWritesWeRead_data();
    void peerWritesWeRead();
    void weWritePeerReads_data();
    void weWritePeerReads();
    void requestEnvelope_data();
    void requestEnvelope();
    void answerEnvelope_data();
    void answerEnvelope();

private:
    // An unknown key gives an empty object, which has no "error" member either, so the prefix and
    // name must match what initTestCase stored.
    QJsonObject result(const QString &key) const { return m_results.value(key); }

    // Keyed by operation and case name, as in "encode/NaN". Filled once by initTestCase and only
    // read afterwards; Qt Test runs all functions on the same object, so the entries last through
    // the run.
    QHash<QString, QJsonObject> m_results;
};

// Qt Test calls this before any other test function. A skip or failure here keeps the others from
// running, so they can count on m_results being filled.
void tst_Amf3Peer::initTestCase()
{
    // OZO_SOURCE_DIR is joined to the path as a string literal at compile time, so the peer is
    // looked up in the source tree the test was built from, whatever the current directory.
    const QString peerDir = QStringLiteral(OZO_SOURCE_DIR "/tests/protocol/amf/peer");
    QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    // Some Linux distributions install the program under the name nodejs.
    if (node.isEmpty())
        node = QStandardPaths::findExecutable(QStringLiteral("nodejs"));
    if (node.isEmpty())
        QSKIP("node is not installed (scripts/setup installs it)");
    if (!QFileInfo::exists(peerDir + QStringLiteral("/node_modules/amf3-ts/package.json")))
        QSKIP("the peer package is not installed (scripts/setup runs npm ci in tests/protocol/amf/peer)");
    // Placed ahead of the loops because they already write request envelopes with this codec.
    registerRemotingAliases();

    // Every job in one run of the peer; the test functions look their results up by name.
    QJsonArray jobs;
    QStringList keys;
    // Keys and jobs grow in step: the job at index i belongs to keys[i]. The results are matched
    // by that position alone, so anything added must go through this lambda.
    auto add = [&](const QString &key, const QJsonObject &job) {
        keys << key;
        jobs.append(job);
    };
    for (const ValueCase &c : valueCases()) {
        const QString name = QLatin1String(c.name);
        add(QStringLiteral("encode/") + name,
            {{QStringLiteral("op"), QStringLiteral("encode")}, {QStringLiteral("value"), c.peer}});
        // Our bytes are written now, not in the test function, so the peer can decode them in the
        // same run. The job is queued for vectors too, though weWritePeerReads has rows only for
        // cases with bothWays set.
        add(QStringLiteral("decode/") + name,
            {{QStringLiteral("op"), QStringLiteral("decode")},
             {QStringLiteral("hex"), QString::fromLatin1(writeAmf3(c.ours).toHex())}});
    }
    for (const EnvelopeCase &c : requestCases()) {
        const QString name = QLatin1String(c.name);
        // The empty first member is the header list; requestEnvelope() expects the peer to find no
        // headers.
        const QByteArray ours =
            writeAmf3(QVariant::fromValue(RequestEnvelope{{}, c.service, c.operation, c.parameters}));
        add(QStringLiteral("decodeRequest/") + name, {{QStringLiteral("op"), QStringLiteral("decodeRequest")},
                                                      {QStringLiteral("hex"), QString::fromLatin1(ours.toHex())}});
        QJsonArray parameters;
        for (const QVariant &p : c.parameters)
            parameters.append(describe(p));
        add(QStringLiteral("encodeRequest/") + name,
            {{QStringLiteral("op"), QStringLiteral("encodeRequest")},
             {QStringLiteral("value"), QJsonObject{{QStringLiteral("service"), c.service},
                                                   {QStringLiteral("operation"), c.operation},
                                                   {QStringLiteral("parameters"), parameters}}}});
    }
    for (const AnswerCase &c : answerCases()) {
        add(QStringLiteral("encodeAnswer/") + QLatin1String(c.name),
            {{QStringLiteral("op"), QStringLiteral("encodeAnswer")}, {QStringLiteral("value"), c.peer}});
    }
    // The class aliases travel with the jobs, taken from the same constants this side includes, so
    // both sides are given one spelling.
    const QJsonObject request{
        {QStringLiteral("aliases"), QJsonObject{{QStringLiteral("request"), QString(RequestEnvelopeAlias)},
                                                {QStringLiteral("answer"), QString(AnswerEnvelopeAlias)}}},
        {QStringLiteral("jobs"), jobs}};

    QProcess peer;
    peer.setWorkingDirectory(peerDir);
    peer.start(node, {peerDir + QStringLiteral("/amf3peer.js")});
    QVERIFY2(peer.waitForStarted(), qPrintable(peer.errorString()));
    peer.write(QJsonDocument(request).toJson(QJsonDocument::Compact));
    // Ends the peer's standard input, which marks the request as complete. QProcess only buffers
    // the write above; the data goes out while waitForFinished runs, and the channel closes after
    // it.
    peer.closeWriteChannel();
    // The 60 seconds cover the whole batch, not one job.
    QVERIFY(peer.waitForFinished(60000));
    QVERIFY2(peer.exitCode() == 0, peer.readAllStandardError().constData());
    const QJsonArray results = QJsonDocument::fromJson(peer.readAllStandardOutput()).array();
    // Guards the matching by position below. Output that is not a JSON array parses to an empty
    // one and stops here too. With the present tables the count is 33 * 2 value jobs, 3 * 2
    // request jobs and 4 answer jobs, 76 in all.
    QCOMPARE(results.size(), keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i)
        m_results.insert(keys.at(i), results.at(i).toObject());
}

void tst_Amf3Peer::peerWritesWeRead_data()
{
    QTest::addColumn<QVariant>("ours");
    QTest::addColumn<bool>("sameBytes");
    for (const ValueCase &c : valueCases())
        QTest::newRow(c.name) << c.ours << c.sameBytes;
}

void tst_Amf3Peer::peerWritesWeRead()
{
    QFETCH(QVariant, ours);
    QFETCH(bool, sameBytes);
    // The row's tag is the case name, so it completes the key under which initTestCase stored the
    // peer's bytes.
    const QJsonObject r = result(QStringLiteral("encode/") + QLatin1String(QTest::currentDataTag()));
    QVERIFY2(!r.contains(QStringLiteral("error")), qPrintable(r.value(QStringLiteral("error")).toString()));
    const QByteArray bytes = QByteArray::fromHex(r.value(QStringLiteral("hex")).toString().toLatin1());
    Amf3Reader reader(bytes);
    const QVariant value = reader.read();
    QCOMPARE(reader.error(), DecodeError::None);
    // Catches a value that decodes without error but leaves bytes unread, such as a length taken
    // too short.
    QVERIFY(reader.atEnd());
    // Descriptions are compared rather than the variants, because a NaN variant would not equal
    // itself.
    QCOMPARE(describe(value), describe(ours));
    // Off for the vectors: they are read as lists, so the vector type is gone and writing them
    // again cannot give the same bytes. The spaces in the hex only make a mismatch easier to read.
    if (sameBytes)
        QCOMPARE(writeAmf3(ours).toHex(' '), bytes.toHex(' '));
}

void tst_Amf3Peer::weWritePeerReads_data()
{
    QTest::addColumn<QJsonObject>("peer");
    for (const ValueCase &c : valueCases()) {
        if (c.bothWays)
            QTest::newRow(c.name) << c.peer;
    }
}

// This codec's bytes were written and decoded during initTestCase; here only the peer's
// description is compared. The type tags count, so an undefined that arrives as null fails.
void tst_Amf3Peer::weWritePeerReads()
{
    QFETCH(QJsonObject, peer);
    const QJsonObject r = result(QStringLiteral("decode/") + QLatin1String(QTest::currentDataTag()));
    QVERIFY2(!r.contains(QStringLiteral("error")), qPrintable(r.value(QStringLiteral("error")).toString()));
    QCOMPARE(r.value(QStringLiteral("value")).toObject(), peer);
}

void tst_Amf3Peer::requestEnvelope_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariantList>("parameters");
    for (const EnvelopeCase &c : requestCases())
        QTest::newRow(c.name) << c.service << c.operation << c.parameters;
}

void tst_Amf3Peer::requestEnvelope()
{
    QFETCH(QString, service);
    QFETCH(QString, operation);
    QFETCH(QVariantList, parameters);
    const QString tag = QLatin1String(QTest::currentDataTag());

    // What this side writes, the peer's own body reader reads field by field.
    const QJsonObject read = result(QStringLiteral("decodeRequest/") + tag);
    QVERIFY2(!read.contains(QStringLiteral("error")), qPrintable(read.value(QStringLiteral("error")).toString()));
    const QJsonObject envelope = read.value(QStringLiteral("value")).toObject();
    QCOMPARE(envelope.value(QStringLiteral("headers")).toArray().size(), 0);
    QCOMPARE(envelope.value(QStringLiteral("service")).toString(), service);
    QCOMPARE(envelope.value(QStringLiteral("operation")).toString(), operation);
    QJsonArray expected;
    for (const QVariant &p : parameters)
        expected.append(describe(p));
    QCOMPARE(envelope.value(QStringLiteral("parameters")).toArray(), expected);

    // What the peer writes for the same call is the same bytes, and reads back here.
    const QJsonObject written = result(QStringLiteral("encodeRequest/") + tag);
    const QByteArray bytes = QByteArray::fromHex(written.value(QStringLiteral("hex")).toString().toLatin1());
    // Equal bytes cover the service, the operation and the envelope's class alias as well as the
    // parameters.
    QCOMPARE(bytes.toHex(' '),
             writeAmf3(QVariant::fromValue(RequestEnvelope{{}, service, operation, parameters})).toHex(' '));
    Amf3Reader reader(bytes);
    const QVariant value = reader.read();
    QCOMPARE(reader.error(), DecodeError::None);
    // Must precede value<RequestEnvelope>(), which returns a default-built envelope when the type
    // differs. Its empty parameter list would then pass for the call without parameters.
    QCOMPARE(value.typeId(), qMetaTypeId<RequestEnvelope>());
    QCOMPARE(describe(value.value<RequestEnvelope>().parameters), describe(parameters));
}

void tst_Amf3Peer::answerEnvelope_data()
{
    QTest::addColumn<QVariant>("ours");
    for (const AnswerCase &c : answerCases())
        QTest::newRow(c.name) << c.ours;
}

// There is no job in which the peer decodes our answer. The writing direction is covered by the
// last comparison: our bytes must equal the ones the peer wrote.
void tst_Amf3Peer::answerEnvelope()
{
    QFETCH(QVariant, ours);
    const QJsonObject r = result(QStringLiteral("encodeAnswer/") + QLatin1String(QTest::currentDataTag()));
    QVERIFY2(!r.contains(QStringLiteral("error")), qPrintable(r.value(QStringLiteral("error")).toString()));
    const QByteArray bytes = QByteArray::fromHex(r.value(QStringLiteral("hex")).toString().toLatin1());
    Amf3Reader reader(bytes);
    const QVariant value = reader.read();
    QCOMPARE(reader.error(), DecodeError::None);
    QVERIFY(reader.atEnd());
    // As with requests, a wrong type would otherwise turn into a default envelope, which could
    // pass for the null result.
    QCOMPARE(value.typeId(), qMetaTypeId<AnswerEnvelope>());
    QCOMPARE(describe(value.value<AnswerEnvelope>().result), describe(ours));
    // Only the result is set, so the other members keep their defaults, and the peer's bytes have
    // to agree with those defaults too.
    AnswerEnvelope envelope;
    envelope.result = ours;
    QCOMPARE(writeAmf3(QVariant::fromValue(envelope)).toHex(' '), bytes.toHex(' '));
}

// Creates a QCoreApplication without any GUI, which is enough for QProcess and lets the test run
// without a display.
QTEST_GUILESS_MAIN(tst_Amf3Peer)
#include "tst_Amf3Peer.moc"
