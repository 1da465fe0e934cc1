/*
 * Builds AMF0 messages twice over, once as hand-assembled bytes and once as the QVariant tree
 * those bytes stand for, so a decoder can be checked against both. Each sample function appends to
 * an AmfBytes and notes its size after each top-level value, then copies the bytes into the Sample
 * and fills in the tree separately. The two halves are kept in step by hand: a property added to
 * the bytes must be added to the tree as well. describe() turns a tree into text in which the type
 * of each value shows, which makes two trees comparable as strings.
 */
#pragma once

// Messages shaped like the ones a class connection carries, built by hand (keys in the order a
// sender writes them, not sorted), with the value trees they stand for, and a printer that shows a
// tree with its types so a comparison failure says what differs.

#include "AmfBytes.h"

#include "protocol/amf/AmfTypes.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantList>

#include <cmath>

namespace amf0samples {

using ozo::amf::EcmaArray;
using ozo::amf::TypedObject;
using ozo::amf::Undefined;

/// A tree with its types: numbers are "n:", strings "s:", and so on, so 1 and 1.0 differ.
inline QString describe(const QVariant &v)
{
    // The text is chosen by the stored type alone, with no conversion first. An int 1 therefore
    // ends up in the fallback as "other<int>:1", while the double 1.0 gives "n:1".
    const int type = v.typeId();
    // A QVariantMap iterates in key order, so the text doesn't depend on the order in which the
    // keys were written or inserted. Values go back through describe(), which is how nested trees
    // are covered.
    auto describeMap = [](const QVariantMap &m) {
        QStringList parts;
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            parts << it.key() + u'=' + describe(it.value());
        return u'{' + parts.join(u',') + u'}';
    };
    switch (type) {
    // An invalid QVariant is how these trees spell null. A QVariant holding nullptr has a type of
    // its own and lands in the fallback, so the two don't print alike.
    case QMetaType::UnknownType:
        return QStringLiteral("null");
    case QMetaType::Double: {
        const double d = v.toDouble();
        // Seventeen significant digits are enough to tell any two different finite doubles apart,
        // so equal text means an equal number. NaN gets a fixed word, which lets two NaNs match as
        // text although they never compare equal as numbers.
        return QStringLiteral("n:") + (std::isnan(d) ? QStringLiteral("nan") : QString::number(d, 'g', 17));
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("b:true") : QStringLiteral("b:false");
    case QMetaType::QString:
        return QStringLiteral("s:\"") + v.toString() + u'"';
    case QMetaType::QVariantMap:
        return describeMap(v.toMap());
    case QMetaType::QVariantList: {
        QStringList parts;
        // List items keep their order, so [a,b] and [b,a] differ, unlike the entries of a map.
        for (const QVariant &item : v.toList())
            parts << describe(item);
        return u'[' + parts.join(u',') + u']';
    }
    case QMetaType::QByteArray:
        return QStringLiteral("bytes:") + QString::fromLatin1(v.toByteArray().toHex());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // The instant and its time spec both go into the text: the same moment held in UTC ends in
        // "Z" and held in local time ends in "local", so a date decoded into the wrong spec shows
        // up. Invalid dates share one text whatever their spec.
        return dt.isValid() ? QStringLiteral("date:%1%2")
                                  .arg(dt.toMSecsSinceEpoch())
                                  .arg(dt.timeSpec() == Qt::UTC ? QStringLiteral("Z") : QStringLiteral("local"))
                            : QStringLiteral("date:invalid");
    }
    default:
        break;
    }
    // Ids of custom types are handed out at run time, so they can't be case labels and are
    // compared after the switch.
    if (type == qMetaTypeId<Undefined>())
        return QStringLiteral("undefined");
    // The prefix keeps an ECMA array apart from a plain object with the same entries:
    // "ecma{k=n:1}" against "{k=n:1}".
    if (type == qMetaTypeId<EcmaArray>())
        return QStringLiteral("ecma") + describeMap(v.value<EcmaArray>().items);
    // The alias is part of the text, so two typed objects with equal fields but different aliases
    // differ.
    if (type == qMetaTypeId<TypedObject>()) {
        const TypedObject t = v.value<TypedObject>();
        return QStringLiteral("typed<") + t.alias + u'>' + describeMap(t.fields);
    }
    // Types without a form of their own still name themselves. A type that toString() can't
    // convert leaves nothing after the colon, so two different values of such a type print the
    // same.
    return QStringLiteral("other<") + QString::fromLatin1(v.metaType().name()) + QStringLiteral(">:") + v.toString();
}

inline QString describe(const QVariantList &values)
{
    // Wrapping the list in a QVariant picks the other overload. Passing the list itself would call
    // this function again without end.
    return describe(QVariant(values));
}

/// A message: its bytes, the values it holds, and where each top-level value ends.
struct Sample
{
    QByteArray bytes;
    QVariantList values;
    // Offsets count from the start of the message, not from the previous value, and point just
    // past each value's last byte. The last one equals bytes.size(), and the starting 0 isn't
    // listed.
    QList<qsizetype> boundaries;
};

inline QDateTime utc(qint64 ms)
{
    // The spec is given because fromMSecsSinceEpoch() otherwise yields local time, which
    // describe() would print as "local" instead of "Z".
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

/// "connect" with its command object, then a user and a class-session record.
inline Sample connectCommand()
{
    AmfBytes b;
    Sample s;
    // The string takes 1 marker byte, 2 length bytes and 7 letters, so the first boundary is 10.
    // The number after it takes 1 + 8 bytes, which puts the second at 19.
    b.string(QStringLiteral("connect"));
    s.boundaries << b.size();
    b.number(1);
    s.boundaries << b.size();
    // The whole object is one top-level value, so its size is noted once, after objectEnd(). The
    // keys are deliberately out of alphabetical order, which means that writing the decoded tree
    // back gives different bytes.
    b.object()
        .key(QStringLiteral("app"))
        .string(QStringLiteral("class/7781"))
        .key(QStringLiteral("flashVer"))
        .string(QStringLiteral("LNX 9,0,124,2"))
        .key(QStringLiteral("swfUrl"))
        .string(QStringLiteral("http://127.0.0.1:8080/client.swf"))
        .key(QStringLiteral("tcUrl"))
        .string(QStringLiteral("rtmp://127.0.0.1:1935/class/7781"))
        .key(QStringLiteral("fpad"))
        .boolean(false)
        .key(QStringLiteral("capabilities"))
        .number(15)
        .key(QStringLiteral("audioCodecs"))
        .number(3191)
        .key(QStringLiteral("videoCodecs"))
        .number(252)
        .key(QStringLiteral("videoFunction"))
        .number(1)
        .key(QStringLiteral("pageUrl"))
        .string(QStringLiteral("http://127.0.0.1:8080/"))
        .key(QStringLiteral("objectEncoding"))
        .number(0)
        .objectEnd();
    s.boundaries << b.size();
    // The non-Latin text makes byte length and character count differ, so a reader that mixes them
    // up loses its place in the message. It also gives the prefix test cuts that fall inside a
    // character.
    b.object()
        .key(QStringLiteral("userId"))
        .number(1042)
        .key(QStringLiteral("userName"))
        .string(QStringLiteral("sara.k"))
        .key(QStringLiteral("displayName"))
        .string(QStringLiteral("سارا کریمی"))
        .key(QStringLiteral("role"))
        .string(QStringLiteral("student"))
        .key(QStringLiteral("lang"))
        .string(QStringLiteral("fa"))
        .key(QStringLiteral("muted"))
        .boolean(false)
        .objectEnd();
    s.boundaries << b.size();
    // This record mixes the value kinds: a date, a strict array, a boolean, null and undefined.
    // The strict array ends by its count of 2 and has no end marker, so the key "open" follows its
    // second string directly. The title has 7 characters but takes 13 bytes of UTF-8, and 13 is
    // what its length field says.
    b.object()
        .key(QStringLiteral("sessionId"))
        .string(QStringLiteral("s-7781-2"))
        .key(QStringLiteral("courseId"))
        .number(311)
        .key(QStringLiteral("title"))
        .string(QStringLiteral("ریاضی ۲"))
        .key(QStringLiteral("startTime"))
        .date(1700000000000.0)
        .key(QStringLiteral("teachers"))
        .strictArray(2)
        .string(QStringLiteral("reza.m"))
        .string(QStringLiteral("neda.h"))
        .key(QStringLiteral("open"))
        .boolean(true)
        .key(QStringLiteral("note"))
        .null()
        .key(QStringLiteral("room"))
        .undefined()
        .objectEnd();
    s.boundaries << b.size();
    s.bytes = b;

    // Numbers are spelled as doubles because that is the form a decoded AMF0 number takes. With 1
    // in place of 1.0 the describe() texts would differ. Key order doesn't matter here since
    // QVariantMap sorts, but "note" and "room" must stay distinct: an empty QVariant for null,
    // Undefined for undefined.
    s.values << QStringLiteral("connect") << 1.0
             << QVariantMap{{QStringLiteral("app"), QStringLiteral("class/7781")},
                            {QStringLiteral("flashVer"), QStringLiteral("LNX 9,0,124,2")},
                            {QStringLiteral("swfUrl"), QStringLiteral("http://127.0.0.1:8080/client.swf")},
                            {QStringLiteral("tcUrl"), QStringLiteral("rtmp://127.0.0.1:1935/class/7781")},
                            {QStringLiteral("fpad"), false},
                            {QStringLiteral("capabilities"), 15.0},
                            {QStringLiteral("audioCodecs"), 3191.0},
                            {QStringLiteral("videoCodecs"), 252.0},
                            {QStringLiteral("videoFunction"), 1.0},
                            {QStringLiteral("pageUrl"), QStringLiteral("http://127.0.0.1:8080/")},
                            {QStringLiteral("objectEncoding"), 0.0}}
             << QVariantMap{{QStringLiteral("userId"), 1042.0},
                            {QStringLiteral("userName"), QStringLiteral("sara.k")},
                            {QStringLiteral("displayName"), QStringLiteral("سارا کریمی")},
                            {QStringLiteral("role"), QStringLiteral("student")},
                            {QStringLiteral("lang"), QStringLiteral("fa")},
                            {QStringLiteral("muted"), false}}
             << QVariantMap{
                    {QStringLiteral("sessionId"), QStringLiteral("s-7781-2")},
                    {QStringLiteral("courseId"), 311.0},
                    {QStringLiteral("title"), QStringLiteral("ریاضی ۲")},
                    {QStringLiteral("startTime"), utc(1700000000000)},
                    {QStringLiteral("teachers"), QVariantList{QStringLiteral("reza.m"), QStringLiteral("neda.h")}},
                    {QStringLiteral("open"), true},
                    {QStringLiteral("note"), QVariant()},
                    {QStringLiteral("room"), QVariant::fromValue(Undefined{})}};
    return s;
}

/// The server's "_result" to a connect that succeeded.
inline Sample resultReply()
{
    AmfBytes b;
    Sample s;
    // With 7 letters in "_result" the boundaries start at 10 and 19 as in connectCommand(). The
    // first object adds 67 bytes, so the third boundary is 86.
    b.string(QStringLiteral("_result"));
    s.boundaries << b.size();
    b.number(1);
    s.boundaries << b.size();
    b.object()
        .key(QStringLiteral("fmsVer"))
        .string(QStringLiteral("FMS/3,5,7,7009"))
        .key(QStringLiteral("capabilities"))
        .number(31)
        .key(QStringLiteral("mode"))
        .number(1)
        .objectEnd();
    s.boundaries << b.size();
    // Two objectEnd() calls close this value, the first for the ECMA array under "data" and the
    // second for the object around it. As the array announces 0 entries, a reader that trusted the
    // count would take "version" for a key of the outer object.
    b.object()
        .key(QStringLiteral("level"))
        .string(QStringLiteral("status"))
        .key(QStringLiteral("code"))
        .string(QStringLiteral("NetConnection.Connect.Success"))
        .key(QStringLiteral("description"))
        .string(QStringLiteral("Connection succeeded."))
        .key(QStringLiteral("objectEncoding"))
        .number(0)
        .key(QStringLiteral("data"))
        .ecmaArray(0) // a count of 0 with one entry, as servers send
        .key(QStringLiteral("version"))
        .string(QStringLiteral("3,5,7,7009"))
        .objectEnd()
        .objectEnd();
    s.boundaries << b.size();
    s.bytes = b;

    // The ECMA array is wrapped with fromValue() so that its type survives in the tree. A plain
    // QVariantMap in its place would print without the "ecma" prefix. Of the inner braces, the
    // outermost builds the EcmaArray, the next its map and the last the single entry.
    s.values << QStringLiteral("_result") << 1.0
             << QVariantMap{{QStringLiteral("fmsVer"), QStringLiteral("FMS/3,5,7,7009")},
                            {QStringLiteral("capabilities"), 31.0},
                            {QStringLiteral("mode"), 1.0}}
             << QVariantMap{
                    {QStringLiteral("level"), QStringLiteral("status")},
                    {QStringLiteral("code"), QStringLiteral("NetConnection.Connect.Success")},
                    {QStringLiteral("description"), QStringLiteral("Connection succeeded.")},
                    {QStringLiteral("objectEncoding"), 0.0},
                    {QStringLiteral("data"),
                     QVariant::fromValue(EcmaArray{{{QStringLiteral("version"), QStringLiteral("3,5,7,7009")}}})}};
    return s;
}

/// A shared-state record: nested objects, a strict array of numbers and one of strings, a date.
inline Sample sharedRecord()
{
    AmfBytes b;
    Sample s;
    // The message is a single value, so it has one boundary, the full size, and each shorter
    // non-empty prefix is an incomplete value. Containers follow one another inside it, so a
    // nested end that is missed or read twice shifts the keys after it.
    b.object()
        .key(QStringLiteral("id"))
        .string(QStringLiteral("shape-12"))
        .key(QStringLiteral("page"))
        .number(3)
        .key(QStringLiteral("owner"))
        .object()
        .key(QStringLiteral("userId"))
        .number(1042)
        .key(QStringLiteral("userName"))
        .string(QStringLiteral("sara.k"))
        .objectEnd()
        .key(QStringLiteral("style"))
        .object()
        .key(QStringLiteral("color"))
        .number(16711680)
        .key(QStringLiteral("alpha"))
        .number(0.5)
        .key(QStringLiteral("thickness"))
        .number(2)
        .objectEnd()
        .key(QStringLiteral("points"))
        .strictArray(4)
        .number(10)
        .number(20)
        .number(30.5)
        .number(-40)
        .key(QStringLiteral("tags"))
        .strictArray(2)
        .string(QStringLiteral("draft"))
        .string(QStringLiteral("pen"))
        .key(QStringLiteral("visible"))
        .boolean(true)
        .key(QStringLiteral("created"))
        .date(1700000123456.0)
        .objectEnd();
    s.boundaries << b.size();
    s.bytes = b;
    // Fractions such as 30.5 and 0.5 are exact in binary, so they can be compared without a
    // tolerance. The date has a part below one second (456 ms), which would reveal a decoder that
    // rounds to seconds.
    s.values << QVariantMap{
        {QStringLiteral("id"), QStringLiteral("shape-12")},
        {QStringLiteral("page"), 3.0},
        {QStringLiteral("owner"),
         QVariantMap{{QStringLiteral("userId"), 1042.0}, {QStringLiteral("userName"), QStringLiteral("sara.k")}}},
        {QStringLiteral("style"), QVariantMap{{QStringLiteral("color"), 16711680.0},
                                              {QStringLiteral("alpha"), 0.5},
                                              {QStringLiteral("thickness"), 2.0}}},
        {QStringLiteral("points"), QVariantList{10.0, 20.0, 30.5, -40.0}},
        {QStringLiteral("tags"), QVariantList{QStringLiteral("draft"), QStringLiteral("pen")}},
        {QStringLiteral("visible"), true},
        {QStringLiteral("created"), utc(1700000123456)}};
    return s;
}

inline QList<Sample> allSamples()
{
    return {connectCommand(), resultReply(), sharedRecord()};
}

} // namespace amf0samples
