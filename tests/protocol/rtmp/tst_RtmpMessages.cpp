// Message payloads byte for byte (protocol control, commands, data, shared objects), answer routing
// by transaction id, and two sessions talking in memory (acknowledgements, ping, bandwidth).
#include "protocol/rtmp/ControlMessages.h"
#include "protocol/rtmp/RtmpCommand.h"
#include "protocol/rtmp/RtmpSession.h"
#include "protocol/rtmp/SharedObjectMessage.h"
#include "protocol/rtmp/TransactionTable.h"

#include <QRegularExpression>
#include <QTest>

using namespace ozo::rtmp;
namespace amf = ozo::amf;

// QTest keeps table values by metatype, and these declarations let both structs be used in
// addColumn() and QFETCH(). The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ozo::rtmp::RtmpMessage)
Q_DECLARE_METATYPE(ozo::rtmp::SharedObjectMessage)

namespace {

// QByteArray::fromHex() skips characters that are not hex digits, so the spaces in the literals
// only separate fields.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// An AMF0 string value: marker 02, a 16-bit big-endian byte count, then the bytes. "live" becomes
// 02 00 04 6c 69 76 65. The count holds at most 65535, so s must not be longer.
QByteArray amfString(const QByteArray &s)
{
    QByteArray out;
    out += char(0x02);
    out += char(s.size() >> 8);
    out += char(s.size() & 0xff);
    out += s;
    return out;
}

// The same count and bytes without the marker, as used for object keys and for shared object names
// and slot keys. "app" becomes 00 03 61 70 70.
QByteArray shortString(const QByteArray &s)
{
    QByteArray out;
    out += char(s.size() >> 8);
    out += char(s.size() & 0xff);
    out += s;
    return out;
}

// Big-endian, highest byte first: 4096 becomes 00 00 10 00.
QByteArray u32(quint32 v)
{
    QByteArray out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((v >> shift) & 0xff);
    return out;
}

// One shared object event: a type byte, a 32-bit length and the body. The length covers the body
// alone, so an event without one is five bytes, such as 01 00 00 00 00.
QByteArray soEvent(quint8 type, const QByteArray &body)
{
    return QByteArray(1, char(type)) + u32(body.size()) + body;
}

// A client and a server session wired back to back in memory.
struct SessionPair
{
    RtmpSession client{Handshake::Role::Client};
    RtmpSession server{Handshake::Role::Server};

    // The client must have been started, or neither side has anything to send. The server receives
    // first, so its answer travels back within the same round. The limit of 20 rounds turns two
    // sessions that keep answering each other into a failed check instead of a hang.
    void pump()
    {
        for (int i = 0; i < 20 && (client.hasOutgoing() || server.hasOutgoing()); ++i) {
            server.receive(client.takeOutgoing());
            client.receive(server.takeOutgoing());
        }
    }
    // Reading is more than collecting: chunks are decoded in readMessage(), so tests drain a
    // session before they look at what it answered. The loop also ends when readMessage() fails on
    // an error, which the returned list does not show.
    static QList<RtmpMessage> drain(RtmpSession &s)
    {
        QList<RtmpMessage> out;
        RtmpMessage m;
        while (s.readMessage(&m))
            out.append(m);
        return out;
    }
    // Protocol control messages come up from readMessage() along with the others, so tests that
    // count one kind filter here. Arrival order is kept.
    static QList<RtmpMessage> ofType(const QList<RtmpMessage> &all, quint8 type)
    {
        QList<RtmpMessage> out;
        for (const RtmpMessage &m : all)
            if (m.typeId == type)
                out.append(m);
        return out;
    }
};

} // namespace

// The class has no fields and each test builds its own sessions, tables and messages, so no test
// depends on another having run before it.
class tst_RtmpMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlMessages_data();
    void controlMessages();
    void shortControlPayloads();
    void commands_data();
    void commands();
    void unreadableCommands_data();
    void unreadableCommands();
    void argumentsMayReferToTheCommandObject();
    void dataMessage();
    void transactions();
    void sharedObjectEvents_data();
    void sharedObjectEvents();
    void sharedObjectSeveralSlotsInOneEvent();
    void sharedObjectTruncatedAtEveryOffset_data();
    void sharedObjectTruncatedAtEveryOffset();
    void sharedObjectMalformed_data();
    void sharedObjectMalformed();
    void sharedObjectTooLongToEncode();
    void sessionHandshakeAndQueuedMessages();
    void sessionAcknowledgesEachWindow();
    void sessionAnswersPing();
    void sessionPeerBandwidth();
    void sessionChunkSize();
    void sessionErrors();
};

void tst_RtmpMessages::controlMessages_data()
{
    QTest::addColumn<RtmpMessage>("message");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("payload");

    // The last member is written for SetBufferLength only; the payloads of the other three events
    // stop after the 16-bit type and the 32-bit value.
    UserControlEvent begin{UserControlEvent::StreamBegin, 1, 0};
    UserControlEvent ping{UserControlEvent::PingRequest, 0x11223344, 0};
    UserControlEvent pong{UserControlEvent::PingResponse, 0x11223344, 0};
    UserControlEvent buffer{UserControlEvent::SetBufferLength, 1, 3000};
    QTest::newRow("set chunk size") << control::setChunkSize(4096) << 1 << hex("00001000");
    QTest::newRow("abort") << control::abortMessage(5) << 2 << hex("00000005");
    QTest::newRow("acknowledgement") << control::acknowledgement(0x12345678) << 3 << hex("12345678");
    QTest::newRow("stream begin") << control::userControl(begin) << 4 << hex("0000 00000001");
    QTest::newRow("ping request") << control::userControl(ping) << 4 << hex("0006 11223344");
    QTest::newRow("ping response") << control::userControl(pong) << 4 << hex("0007 11223344");
    QTest::newRow("set buffer length") << control::userControl(buffer) << 4 << hex("0003 00000001 00000bb8");
    QTest::newRow("window ack size") << control::windowAckSize(2500000) << 5 << hex("002625a0");
    // Five bytes: the window, 2500000 = 0x2625a0, and one byte for the limit type.
    QTest::newRow("set peer bandwidth") << control::setPeerBandwidth(2500000, control::LimitDynamic) << 6
                                        << hex("002625a0 02");
}

void tst_RtmpMessages::controlMessages()
{
    QFETCH(RtmpMessage, message);
    QFETCH(int, type);
    QFETCH(QByteArray, payload);
    QCOMPARE(int(message.typeId), type);
    // Protocol control messages travel on chunk stream 2 and message stream 0, whichever type they
    // have.
    QCOMPARE(message.chunkStreamId, 2u);
    QCOMPARE(message.streamId, 0u);
    // Both sides are compared as spaced hex so that a failure prints readable bytes.
    QCOMPARE(message.payload.toHex(' '), payload.toHex(' '));

    // And back.
    if (type == RtmpMessage::UserControl) {
        // Decoding and encoding again covers the optional buffer length as well, with no case for
        // each event type.
        const auto e = control::decodeUserControl(payload);
        QVERIFY(e);
        QCOMPARE(control::userControl(*e).payload, payload);
    } else if (type == RtmpMessage::SetPeerBandwidth) {
        const auto b = control::decodeSetPeerBandwidth(payload);
        QVERIFY(b);
        QCOMPARE(b->windowBytes, 2500000u);
        QCOMPARE(int(b->limitType), int(control::LimitDynamic));
    } else {
        // The remaining types, 1, 2, 3 and 5, all carry a single 32-bit number.
        const auto v = control::decodeU32(payload);
        QVERIFY(v);
        QCOMPARE(u32(*v), payload);
    }
}

void tst_RtmpMessages::shortControlPayloads()
{
    // Each payload is one or two bytes short of its fixed layout: 3 of 4 bytes, 5 of 6, 8 of 10
    // and 4 of 5. The decoders must give nothing back instead of a value padded with zeros.
    QVERIFY(!control::decodeU32(hex("000010")));
    QVERIFY(!control::decodeUserControl(hex("0006 112233")));
    QVERIFY(!control::decodeUserControl(hex("0003 00000001 0000"))); // buffer length cut short
    QVERIFY(!control::decodeSetPeerBandwidth(hex("002625a0")));
    // An event type we do not know still reads as type and value.
    const auto unknown = control::decodeUserControl(hex("001f 00000007"));
    QVERIFY(unknown);
    QCOMPARE(unknown->type, quint16(0x1f));
    QCOMPARE(unknown->value, 7u);
}

void tst_RtmpMessages::commands_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("txn");
    QTest::addColumn<QVariant>("commandObject");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QByteArray>("bytes");

    // The object is marker 03, its key and value pairs, then an empty key and the end marker, 00
    // 00 09. One key per map keeps the expected bytes independent of key order.
    QTest::newRow("connect") << QStringLiteral("connect") << 1.0
                             << QVariant(QVariantMap{{QStringLiteral("app"), QStringLiteral("live")}}) << QVariantList{}
                             << (amfString("connect") + hex("00 3ff0000000000000") + hex("03") + shortString("app") +
                                 amfString("live") + hex("000009"));
    QTest::newRow("result with a null command object")
        << QStringLiteral("_result") << 2.0 << QVariant() << QVariantList{1.0}
        << (amfString("_result") + hex("00 4000000000000000 05 00 3ff0000000000000"));
    QTest::newRow("call without answer, several arguments")
        << QStringLiteral("syncTime") << 0.0 << QVariant() << QVariantList{125000.0, 5.0, true}
        << (amfString("syncTime") + hex("00 0000000000000000 05 00 40fe848000000000 00 4014000000000000 01 01"));
    QTest::newRow("onStatus") << QStringLiteral("onStatus") << 0.0 << QVariant()
                              << QVariantList{QVariantMap{
                                     {QStringLiteral("code"), QStringLiteral("NetStream.Publish.Start")}}}
                              << (amfString("onStatus") + hex("00 0000000000000000 05 03") + shortString("code") +
                                  amfString("NetStream.Publish.Start") + hex("000009"));
    // A binary argument (as one read through the AVM+ marker) goes out as the same bytes.
    QTest::newRow("byte array argument") << QStringLiteral("relay") << 0.0 << QVariant()
                                         << QVariantList{QByteArray("\xff\x00", 2)}
                                         << (amfString("relay") + hex("00 0000000000000000 05 11 0c 05 ff00"));
}

void tst_RtmpMessages::commands()
{
    QFETCH(QString, name);
    QFETCH(double, txn);
    QFETCH(QVariant, commandObject);
    QFETCH(QVariantList, arguments);
    QFETCH(QByteArray, bytes);

    RtmpCommand c{name, txn, commandObject, arguments};
    QCOMPARE(c.encode().toHex(' '), bytes.toHex(' '));
    // Decoding starts from the expected bytes and not from what encode() returned, so a mistake
    // shared by both directions cannot cancel itself out.
    const auto back = RtmpCommand::decode(bytes);
    QVERIFY(back);
    QCOMPARE(back->name, name);
    QCOMPARE(back->transactionId, txn);
    // An AMF0 null has to compare equal to the invalid QVariant used in the table.
    QCOMPARE(back->commandObject, commandObject);
    QCOMPARE(back->arguments, arguments);
}

void tst_RtmpMessages::unreadableCommands_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<amf::DecodeError>("error");
    // Input that ends between values, or has a value of the wrong type in place, counts as
    // Unsupported. Truncated is for input that ends inside a value, as in the row where a string
    // announces four bytes and has two.
    QTest::newRow("empty") << QByteArray() << amf::DecodeError::Unsupported;
    QTest::newRow("name only") << amfString("connect") << amf::DecodeError::Unsupported;
    QTest::newRow("number first") << hex("00 3ff0000000000000 00 3ff0000000000000") << amf::DecodeError::Unsupported;
    QTest::newRow("string transaction id") << (amfString("connect") + amfString("1")) << amf::DecodeError::Unsupported;
    QTest::newRow("cut inside the command object")
        << (amfString("connect") + hex("00 3ff0000000000000 03") + shortString("app") + hex("02 0004 6c69"))
        << amf::DecodeError::Truncated;
    // An empty object comes first and a reference to it second. Neither is a string, so no command
    // name can be read.
    QTest::newRow("name as a reference") << hex("03 000009 07 0000") << amf::DecodeError::Unsupported;
    QTest::newRow("unknown marker in an argument")
        << (amfString("call") + hex("00 0000000000000000 05 ff")) << amf::DecodeError::UnknownMarker;
}

void tst_RtmpMessages::unreadableCommands()
{
    QFETCH(QByteArray, bytes);
    QFETCH(amf::DecodeError, error);
    // Starting from None means the check passes only if decode() really set the error.
    amf::DecodeError got = amf::DecodeError::None;
    QVERIFY(!RtmpCommand::decode(bytes, &got));
    QCOMPARE(got, error);
}

void tst_RtmpMessages::argumentsMayReferToTheCommandObject()
{
    // One reference table covers the whole command, as in any AMF0 message.
    const QByteArray bytes = amfString("call") + hex("00 4008000000000000 03") + shortString("a") +
                             hex("00 3ff0000000000000 000009 07 0000 0a 00000001 07 0000");
    const auto c = RtmpCommand::decode(bytes);
    QVERIFY(c);
    const QVariant object = QVariantMap{{QStringLiteral("a"), 1.0}};
    QCOMPARE(c->name, QStringLiteral("call"));
    QCOMPARE(c->transactionId, 3.0);
    QCOMPARE(c->commandObject, object);
    QCOMPARE(c->arguments, (QVariantList{object, QVariantList{object}}));
}

void tst_RtmpMessages::dataMessage()
{
    // A data message is just AMF0 values one after another, with no transaction id or command
    // object.
    const QVariantList values{QStringLiteral("@setDataFrame"), QStringLiteral("onMetaData"),
                              QVariantMap{{QStringLiteral("duration"), 2.0}}};
    const QByteArray bytes = amfString("@setDataFrame") + amfString("onMetaData") + hex("03") +
                             shortString("duration") + hex("00 4000000000000000 000009");
    QCOMPARE(encodeDataMessage(values).toHex(' '), bytes.toHex(' '));
    QCOMPARE(decodeDataMessage(bytes).value_or(QVariantList{}), values);
    // The cut leaves one byte of the closing 00 00 09. The whole message is then refused; the two
    // strings already read are not returned on their own.
    QVERIFY(!decodeDataMessage(bytes.left(bytes.size() - 2)));

    // Metadata that carries binary data (read through the AVM+ marker) is relayed as the same bytes.
    const QByteArray binary =
        amfString("onMetaData") + hex("03") + shortString("cover") + hex("11 0c 07 89504e 000009");
    // 0x89 cannot begin a UTF-8 character, so bytes that passed through a QString on the way would
    // come out changed.
    const auto read = decodeDataMessage(binary);
    QVERIFY(read);
    QCOMPARE(encodeDataMessage(*read).toHex(' '), binary.toHex(' '));
}

void tst_RtmpMessages::transactions()
{
    TransactionTable table;
    QStringList log;
    // Builds a handler that logs its tag and the name of the reply. The tag is captured by value
    // because the handler runs after record() has returned; the log is captured by reference and
    // outlives the table's use of it.
    auto record = [&log](const QString &tag) {
        return [&log, tag](const RtmpCommand &reply) { log << tag + QLatin1Char(':') + reply.name; };
    };
    // Ids start at 1 and rise by one. Zero stays free for commands that expect no answer, such as
    // the syncTime row above.
    const double first = table.add(record(QStringLiteral("first ok")), record(QStringLiteral("first err")));
    const double second = table.add(record(QStringLiteral("second ok")), record(QStringLiteral("second err")));
    QCOMPARE(first, 1.0);
    QCOMPARE(second, 2.0);
    QCOMPARE(table.pendingCount(), 2);

    // The second call is answered before the first, so the match has to go by id and not by order.
    // The reply name then picks the handler: _result the first one, _error the second.
    QVERIFY(table.resolve(RtmpCommand{RtmpCommand::kResult, second, {}, {}}));
    QVERIFY(table.resolve(RtmpCommand{RtmpCommand::kError, first, {}, {}}));
    QCOMPARE(log, (QStringList{QStringLiteral("second ok:_result"), QStringLiteral("first err:_error")}));
    // Each call is answered once; ids nobody used, and other commands, match nothing.
    QVERIFY(!table.resolve(RtmpCommand{RtmpCommand::kResult, second, {}, {}}));
    QVERIFY(!table.resolve(RtmpCommand{RtmpCommand::kResult, 7, {}, {}}));
    const double third = table.add({}, {});
    QVERIFY(!table.resolve(RtmpCommand{QStringLiteral("onStatus"), third, {}, {}}));
    // Ids arrive as doubles. 3.5 must not be cut down to 3 and use up the pending call, and
    // neither 0 nor a negative id may match.
    QVERIFY(!table.resolve(RtmpCommand{RtmpCommand::kResult, third + 0.5, {}, {}}));
    QVERIFY(!table.resolve(RtmpCommand{RtmpCommand::kResult, 0, {}, {}}));
    QVERIFY(!table.resolve(RtmpCommand{RtmpCommand::kResult, -third, {}, {}}));
    // None of the refused replies above may have removed the entry.
    QVERIFY(table.isPending(third));
    QVERIFY(table.resolve(RtmpCommand{RtmpCommand::kResult, third, {}, {}})); // no handler: still consumed

    // A handler may place the next call while its own answer is being routed.
    double chained = 0;
    // add() runs here from inside resolve(), so the new entry has to survive whatever resolve()
    // still does after the handler returns. As chained starts at 0, the comparison below also
    // proves that the handler ran.
    const double outer = table.add([&](const RtmpCommand &) { chained = table.add({}, {}); }, {});
    QVERIFY(table.resolve(RtmpCommand{RtmpCommand::kResult, outer, {}, {}}));
    QVERIFY(chained > outer);
    QVERIFY(table.isPending(chained));
    table.clear();
    QCOMPARE(table.pendingCount(), 0);
}

void tst_RtmpMessages::sharedObjectEvents_data()
{
    QTest::addColumn<SharedObjectMessage>("message");
    QTest::addColumn<QByteArray>("bytes");

    // Name, version 3, a 32-bit flag word in which 2 stands for persistent, and four zero bytes.
    // Events follow directly, with no count before them.
    const QByteArray header = shortString("s_chat") + hex("00000003 00000002 00000000");
    // Builds a message matching the header above, holding a single event with only its type set.
    // Rows fill in the fields their type needs.
    auto one = [](quint8 type) {
        SharedObjectMessage m;
        m.name = QStringLiteral("s_chat");
        m.version = 3;
        m.persistent = true;
        SharedObjectEvent e;
        e.type = type;
        m.events.append(e);
        return m;
    };

    QTest::newRow("use") << one(SharedObjectEvent::Use) << header + soEvent(1, {});
    QTest::newRow("release") << one(SharedObjectEvent::Release) << header + soEvent(2, {});
    QTest::newRow("clear") << one(SharedObjectEvent::Clear) << header + soEvent(8, {});
    QTest::newRow("use success") << one(SharedObjectEvent::UseSuccess) << header + soEvent(11, {});

    // m is reused for the rows below. Streaming it into a row stores a copy, so later edits leave
    // earlier rows alone, but fields not assigned again carry over until the next call of one().
    SharedObjectMessage m = one(SharedObjectEvent::RequestChange);
    m.events[0].key = QStringLiteral("owner#u");
    m.events[0].value = QStringLiteral("true");
    QTest::newRow("request change") << m << header + soEvent(3, shortString("owner#u") + amfString("true"));
    m = one(SharedObjectEvent::Change);
    m.events[0].key = QStringLiteral("file_ready#t");
    m.events[0].value = 12.0;
    QTest::newRow("change, number") << m
                                    << header + soEvent(4, shortString("file_ready#t") + hex("00 4028000000000000"));
    m.events[0].value = QVariant();
    QTest::newRow("change, null") << m << header + soEvent(4, shortString("file_ready#t") + hex("05"));
    // The key length counts UTF-8 bytes, not characters: three letters give a length of 6.
    m.events[0].key = QStringLiteral("متن");
    m.events[0].value = QVariantMap{{QStringLiteral("a"), true}};
    QTest::newRow("change, UTF-8 key, object")
        << m
        << header +
               soEvent(4, shortString("\xd9\x85\xd8\xaa\xd9\x86") + hex("03") + shortString("a") + hex("0101 000009"));
    // Binary slot values go out as AMF3 byte arrays, so they read back as the same bytes.
    m.events[0].key = QStringLiteral("blob#");
    // The explicit size is needed because the data begins with a zero byte. Three bytes give the
    // AMF3 length 07.
    m.events[0].value = QByteArray("\x00\xff\xfe", 3);
    QTest::newRow("change, byte array") << m << header + soEvent(4, shortString("blob#") + hex("11 0c 07 00fffe"));
    // A lone c3 is an incomplete UTF-8 sequence, so a value turned into text anywhere inside the
    // object would not come back the same.
    m.events[0].value = QVariantMap{{QStringLiteral("b"), QByteArray("\xc3")}};
    QTest::newRow("change, byte array in an object")
        << m << header + soEvent(4, shortString("blob#") + hex("03") + shortString("b") + hex("11 0c 03 c3 000009"));
    // From here to the request to remove, the body is only the slot key, with no value after it.
    m = one(SharedObjectEvent::Success);
    m.events[0].key = QStringLiteral("owner#u");
    QTest::newRow("success") << m << header + soEvent(5, shortString("owner#u"));
    m.events[0].type = SharedObjectEvent::Remove;
    QTest::newRow("remove") << m << header + soEvent(9, shortString("owner#u"));
    m.events[0].type = SharedObjectEvent::RequestRemove;
    QTest::newRow("request remove") << m << header + soEvent(10, shortString("owner#u"));
    // The handler name is a full AMF0 string with its marker, unlike the slot keys, and the
    // arguments follow it up to the end of the event.
    m = one(SharedObjectEvent::SendMessage);
    m.events[0].key = QStringLiteral("syncTotalTime");
    m.events[0].arguments = {1000.0, 5.0};
    QTest::newRow("send message") << m
                                  << header + soEvent(6, amfString("syncTotalTime") + hex("00 408f400000000000") +
                                                             hex("00 4014000000000000"));
    // Two equal arrays are each written out in full behind their own marker, not as a reference to
    // the first.
    m.events[0].arguments = {QByteArray("\x80\x81"), QByteArray("\x80\x81")};
    QTest::newRow("send message, byte arrays")
        << m << header + soEvent(6, amfString("syncTotalTime") + hex("11 0c 05 8081 11 0c 05 8081"));
    // The status code sits in key and is followed by the level; both are written without a marker.
    m = one(SharedObjectEvent::Status);
    m.events[0].key = QStringLiteral("SharedObject.BadPersistence");
    m.events[0].level = QStringLiteral("error");
    QTest::newRow("status") << m
                            << header + soEvent(7, shortString("SharedObject.BadPersistence") + shortString("error"));
    // A type with no known layout keeps its bytes in body, so the message can be encoded again
    // without loss.
    m = one(0x20);
    m.events[0].body = hex("01020304");
    QTest::newRow("unknown event type keeps its body") << m << header + soEvent(0x20, hex("01020304"));

    // The defaults alone: version 0, not persistent and no events, which leaves the name and
    // twelve zero bytes.
    SharedObjectMessage plain;
    plain.name = QStringLiteral("s_pointer");
    QTest::newRow("not persistent, no events") << plain << shortString("s_pointer") + hex("00000000 00000000 00000000");

    // Events are written in list order, each with its own type and length.
    SharedObjectMessage several = one(SharedObjectEvent::UseSuccess);
    several.events.append(one(SharedObjectEvent::Clear).events);
    several.events.append(SharedObjectEvent::change(SharedObjectEvent::Change, QStringLiteral("layout#"),
                                                    QStringLiteral("lobby_layout")));
    QTest::newRow("use success, clear, change in one message")
        << several
        << header + soEvent(11, {}) + soEvent(8, {}) + soEvent(4, shortString("layout#") + amfString("lobby_layout"));
}

void tst_RtmpMessages::sharedObjectEvents()
{
    QFETCH(SharedObjectMessage, message);
    QFETCH(QByteArray, bytes);
    QCOMPARE(message.encode().toHex(' '), bytes.toHex(' '));
    // Starts at a value other than None, so the check below proves that a successful decode()
    // clears it.
    SharedObjectMessage::DecodeError error = SharedObjectMessage::DecodeError::Truncated;
    const auto back = SharedObjectMessage::decode(bytes, &error);
    QVERIFY(back);
    QCOMPARE(error, SharedObjectMessage::DecodeError::None);
    QCOMPARE(back->name, message.name);
    QCOMPARE(back->version, message.version);
    QCOMPARE(back->persistent, message.persistent);
    QCOMPARE(back->events.size(), message.events.size());
    for (int i = 0; i < message.events.size(); ++i)
        QVERIFY2(back->events.at(i) == message.events.at(i), qPrintable(QString::number(i)));
}

void tst_RtmpMessages::sharedObjectSeveralSlotsInOneEvent()
{
    // Servers may pack several slots into one change event; each comes out on its own.
    const QByteArray bytes = shortString("s_global") + hex("00000001 00000000 00000000") +
                             soEvent(4, shortString("a") + amfString("x") + shortString("b") + hex("01 01"));
    const auto m = SharedObjectMessage::decode(bytes);
    QVERIFY(m);
    // One event on the wire becomes two in the list, so the list size is not a count of the events
    // received.
    QCOMPARE(m->events.size(), 2);
    QCOMPARE(m->events.at(0),
             SharedObjectEvent::change(SharedObjectEvent::Change, QStringLiteral("a"), QStringLiteral("x")));
    QCOMPARE(m->events.at(1), SharedObjectEvent::change(SharedObjectEvent::Change, QStringLiteral("b"), true));
    // Any other persistence flag still means persistent.
    QByteArray flagged = bytes;
    // The offset adds the name length field (2), "s_global" (8), the version (4) and three more
    // bytes to reach the lowest byte of the flag word, index 17. The flag changes from 0 to 1.
    flagged[2 + 8 + 4 + 3] = 1;
    QVERIFY(SharedObjectMessage::decode(flagged)->persistent);
}

void tst_RtmpMessages::sharedObjectTruncatedAtEveryOffset_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("boundaries"); // where a cut leaves a whole, shorter message

    const QByteArray header = shortString("s_chat") + hex("00000003 00000002 00000000");
    const QByteArray events[] = {
        soEvent(4, shortString("msg") + amfString("hello")),
        soEvent(6, amfString("syncTotalTime") + hex("00 408f400000000000 00 4014000000000000")),
        soEvent(7, shortString("SharedObject.NoWriteAccess") + shortString("error")),
        soEvent(5, shortString("msg")),
        soEvent(11, {}),
        soEvent(3, shortString("obj") + hex("03") + shortString("k") + amfString("v") + hex("000009")),
    };
    QByteArray all = header;
    // The position in this list equals the number of whole events before the cut. Entry 0 is the
    // bare header of 20 bytes, and entry 1 is 38, after the first event of 18 bytes.
    QList<int> boundaries{int(header.size())};
    for (const QByteArray &e : events) {
        all += e;
        boundaries << int(all.size());
    }
    QTest::newRow("every event type with a body") << all << boundaries;
}

void tst_RtmpMessages::sharedObjectTruncatedAtEveryOffset()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, boundaries);
    QVERIFY(SharedObjectMessage::decode(bytes));
    // Each shorter prefix is tried. With no event count in the header, a cut on a boundary is a
    // valid message with fewer events: a cut at 20 gives none and one at 38 gives one. A cut
    // anywhere else must report Truncated, even inside an AMF0 value.
    for (int cut = 0; cut < bytes.size(); ++cut) {
        SharedObjectMessage::DecodeError error = SharedObjectMessage::DecodeError::None;
        const auto m = SharedObjectMessage::decode(bytes.left(cut), &error);
        const int whole = int(boundaries.indexOf(cut));
        if (whole >= 0) {
            QVERIFY2(m, qPrintable(QString::number(cut)));
            QCOMPARE(m->events.size(), whole);
        } else {
            QVERIFY2(!m, qPrintable(QString::number(cut)));
            QCOMPARE(error, SharedObjectMessage::DecodeError::Truncated);
        }
    }
}

void tst_RtmpMessages::sharedObjectMalformed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error");

    const QByteArray header = shortString("s") + hex("00000000 00000000 00000000");
    const int truncated = int(SharedObjectMessage::DecodeError::Truncated);
    const int badValue = int(SharedObjectMessage::DecodeError::BadValue);
    // The name claims 16 bytes and three are there.
    QTest::newRow("name length past the end") << hex("0010 616263") << truncated;
    // As a signed 32-bit number this length would be -1, so a check that converts it or adds it to
    // an offset in 32 bits could wrongly accept it.
    QTest::newRow("event length past the end") << header + hex("04 ffffffff 0001") << truncated;
    // The key claims five bytes but its event holds two. The next event has enough bytes to fill
    // the gap, so this row fails unless reading stops at the end of the event.
    QTest::newRow("key longer than its event") << header + soEvent(4, hex("0005 6162")) + soEvent(1, {}) << truncated;
    // The event ends after two bytes of the number. The other six follow outside it and would
    // complete the value if the event length were ignored.
    QTest::newRow("value cut by its event length")
        << header + soEvent(4, shortString("k") + hex("00 3ff0")) + hex("000000000000") << truncated;
    QTest::newRow("unknown AMF0 marker in a change") << header + soEvent(4, shortString("k") + hex("ff")) << badValue;
    QTest::newRow("send message whose name is not a string")
        << header + soEvent(6, hex("00 3ff0000000000000")) << badValue;
    QTest::newRow("status missing its level") << header + soEvent(7, shortString("code")) << truncated;
    // The type byte and three of the four length bytes.
    QTest::newRow("four bytes of an event header") << header + hex("04 000000") << truncated;
}

void tst_RtmpMessages::sharedObjectMalformed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    SharedObjectMessage::DecodeError got = SharedObjectMessage::DecodeError::None;
    QVERIFY(!SharedObjectMessage::decode(bytes, &got));
    QCOMPARE(int(got), error);
}

void tst_RtmpMessages::sharedObjectTooLongToEncode()
{
    SharedObjectMessage m;
    // 70000 does not fit the 16-bit length field, whose limit is 65535. encode() returns nothing
    // at all instead of a message with a wrong length.
    m.name = QString(70000, QLatin1Char('n'));
    // Has to come before the call that warns. It covers one message and fails the test if the
    // warning never appears, so it is repeated for the second case.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("too long")));
    QVERIFY(m.encode().isEmpty());
    // With a short name again, the key is the only part that can be refused.
    m.name = QStringLiteral("ok");
    m.events.append(SharedObjectEvent::change(SharedObjectEvent::Change, QString(70000, QLatin1Char('k')), 1.0));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("too long")));
    QVERIFY(m.encode().isEmpty());
}

void tst_RtmpMessages::sessionHandshakeAndQueuedMessages()
{
    SessionPair p;
    RtmpMessage early;
    early.typeId = RtmpMessage::CommandAmf0;
    early.payload = RtmpCommand{QStringLiteral("connect"), 1, QVariantMap{}, {}}.encode();
    p.client.start();
    p.client.send(early); // waits for the handshake
    p.pump();
    QVERIFY(p.client.isEstablished());
    QVERIFY(p.server.isEstablished());
    const QList<RtmpMessage> got = SessionPair::drain(p.server);
    QCOMPARE(got.size(), 1);
    // Compares whole messages, so the stream ids and the timestamp have to survive the trip as
    // well as the payload.
    QCOMPARE(got.at(0), early);

    RtmpMessage reply = early;
    reply.payload = RtmpCommand{RtmpCommand::kResult, 1, QVariant(), {}}.encode();
    p.server.send(reply);
    p.pump();
    QCOMPARE(SessionPair::drain(p.client), QList<RtmpMessage>{reply});
}

void tst_RtmpMessages::sessionAcknowledgesEachWindow()
{
    SessionPair p;
    p.client.start();
    p.pump();
    const quint64 handshakeBytes = p.client.bytesReceived();
    QCOMPARE(handshakeBytes, quint64(1 + 2 * 1536));

    // The window counts every byte so far, so the first acknowledgement follows the window itself.
    p.server.sendWindowAckSize(5000);
    // Delivered by hand and not with pump(), which would also carry away what the client has
    // queued, and the next check is about that.
    p.client.receive(p.server.takeOutgoing());
    QCOMPARE(SessionPair::drain(p.client).size(), 1);
    QCOMPARE(p.client.ackWindowBytes(), 5000u);
    QVERIFY(!p.client.hasOutgoing()); // 3073 + 16 bytes: below the window

    RtmpMessage video;
    video.typeId = RtmpMessage::Video;
    video.streamId = 1;
    video.chunkStreamId = 7;
    video.payload = QByteArray(1000, 'v');
    QList<quint32> expected;
    // No acknowledgement has been sent yet, so the 3073 handshake bytes count towards the first
    // window.
    quint64 lastAck = 0;
    for (int i = 0; i < 20; ++i) {
        video.timestampMs = quint32(i * 40);
        p.server.send(video);
        // Receiving and draining after every message lets the client notice a full window at the
        // same points as the calculation below. Sent in one batch, the totals could differ.
        p.client.receive(p.server.takeOutgoing());
        SessionPair::drain(p.client);
        if (p.client.bytesReceived() - lastAck >= 5000) {
            lastAck = p.client.bytesReceived();
            // An acknowledgement carries the total received so far, not the amount since the last
            // one.
            expected << quint32(lastAck);
        }
    }
    p.server.receive(p.client.takeOutgoing());
    QList<quint32> acks;
    for (const RtmpMessage &m : SessionPair::ofType(SessionPair::drain(p.server), RtmpMessage::Acknowledgement))
        acks << control::decodeU32(m.payload).value_or(0);
    QCOMPARE(acks, expected);
    // The total starts at 3089 and grows by a little over 1000 bytes a message, so the window
    // fills at the 2nd message and then at every fifth: the 7th, 12th and 17th.
    QCOMPARE(acks.size(), 4); // about 24000 bytes with a 5000-byte window
}

void tst_RtmpMessages::sessionAnswersPing()
{
    SessionPair p;
    p.client.start();
    p.pump();
    // The top bit is set, so a timestamp handled as a signed number on the way would show up.
    p.server.sendPingRequest(0xabcdef01);
    p.client.receive(p.server.takeOutgoing());
    // The answer is produced while the client reads the request, so this drain has to come before
    // takeOutgoing().
    const QList<RtmpMessage> atClient = SessionPair::drain(p.client);
    QCOMPARE(atClient.size(), 1); // the request itself comes up too
    p.server.receive(p.client.takeOutgoing());
    const QList<RtmpMessage> atServer = SessionPair::drain(p.server);
    QCOMPARE(atServer.size(), 1);
    const auto pong = control::decodeUserControl(atServer.at(0).payload);
    QVERIFY(pong);
    QCOMPARE(pong->type, quint16(UserControlEvent::PingResponse));
    QCOMPARE(pong->value, 0xabcdef01u);
    QCOMPARE(p.server.lastPingTimestampMs(), 0xabcdef01u);
}

void tst_RtmpMessages::sessionPeerBandwidth()
{
    SessionPair p;
    p.client.start();
    p.pump();
    // Sends one bandwidth message and returns the window sizes the client announced in reply; an
    // empty list means it stayed silent.
    auto windowsSent = [&p](quint32 window, quint8 limit) {
        p.server.sendSetPeerBandwidth(window, limit);
        p.client.receive(p.server.takeOutgoing());
        SessionPair::drain(p.client);
        p.server.receive(p.client.takeOutgoing());
        QList<quint32> out;
        for (const RtmpMessage &m : SessionPair::ofType(SessionPair::drain(p.server), RtmpMessage::WindowAckSize))
            out << control::decodeU32(m.payload).value_or(0);
        return out;
    };
    // The client remembers its window and limit type from one call to the next, so the order of
    // these lines matters. The dynamic limit of 4000000, for instance, is accepted only because
    // the call before it was hard.
    QCOMPARE(windowsSent(2500000, control::LimitHard), QList<quint32>{2500000});
    QCOMPARE(windowsSent(2500000, control::LimitHard), QList<quint32>{});        // unchanged: no answer
    QCOMPARE(windowsSent(3000000, control::LimitSoft), QList<quint32>{});        // soft never raises
    QCOMPARE(windowsSent(1000000, control::LimitSoft), QList<quint32>{1000000}); // but lowers
    QCOMPARE(windowsSent(2000000, control::LimitDynamic), QList<quint32>{});     // after soft: ignored
    QCOMPARE(windowsSent(1500000, control::LimitHard), QList<quint32>{1500000});
    QCOMPARE(windowsSent(4000000, control::LimitDynamic), QList<quint32>{4000000}); // after hard: hard
}

void tst_RtmpMessages::sessionChunkSize()
{
    SessionPair p;
    p.client.start();
    QVERIFY(p.client.setOutgoingChunkSize(4096)); // before the handshake: sent, in order, after it
    // The refused zero must leave no trace: the server later receives just one chunk size message,
    // and the size is still 4096 at the end.
    QVERIFY(!p.client.setOutgoingChunkSize(0));
    RtmpMessage big;
    big.typeId = RtmpMessage::Audio;
    big.streamId = 1;
    big.chunkStreamId = 6;
    // At 4096 bytes a chunk this takes three: 4096, 4096 and 1808. The server can put them
    // together only if it has applied the new size before reading the first.
    big.payload = QByteArray(10000, 'a');
    p.client.send(big);
    p.pump();
    const QList<RtmpMessage> got = SessionPair::drain(p.server);
    // The chunk size message comes up to the reader too, ahead of the audio.
    QCOMPARE(got.size(), 2);
    QCOMPARE(int(got.at(0).typeId), int(RtmpMessage::SetChunkSize));
    QCOMPARE(got.at(1), big);
    QCOMPARE(p.server.reader().chunkSize(), 4096u);
    QCOMPARE(p.client.outgoingChunkSize(), 4096u);
}

void tst_RtmpMessages::sessionErrors()
{
    RtmpSession client(Handshake::Role::Client);
    client.start();
    // The first byte, H, is read as the server's version. The warning is expected before receive()
    // because the handshake is checked inside that call.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("version")));
    client.receive(QByteArray("HTTP/1.1 400 Bad Request\r\n"));
    QVERIFY(client.hasError());
    QCOMPARE(client.error(), RtmpSession::Error::Handshake);

    SessionPair p;
    p.client.start();
    p.pump();
    // In c5 the top two bits, 11, announce a header that repeats everything from the previous
    // message, and the low six give chunk stream 5, where there was no previous message.
    p.client.receive(hex("c5 00")); // a compressed header on a chunk stream never opened
    RtmpMessage m;
    // Set up after receive() this time: chunk data is only decoded, and the error only raised,
    // once readMessage() is called.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("chunk stream error")));
    QVERIFY(!p.client.readMessage(&m));
    QCOMPARE(p.client.error(), RtmpSession::Error::ChunkStream);
}

// As no GUI application is created, the tests also run where there is no display.
QTEST_GUILESS_MAIN(tst_RtmpMessages)
#include "tst_RtmpMessages.moc"
