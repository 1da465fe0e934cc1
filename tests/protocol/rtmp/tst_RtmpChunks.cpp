// The chunk stream against hand-written bytes: every header form, extended timestamps, chunk size
// changes, abort, interleaving, arbitrary read boundaries and hostile lengths.
#include "protocol/rtmp/ChunkReader.h"
#include "protocol/rtmp/ChunkWriter.h"
#include "protocol/rtmp/ControlMessages.h"

#include <QRegularExpression>
#include <QTest>

#include <malloc.h>

using namespace ozo::rtmp;

// Data columns store their values by metatype, which these declarations provide. The macro must
// stand at global scope, outside any namespace, and ahead of the first use in addColumn() or
// QFETCH.
Q_DECLARE_METATYPE(ozo::rtmp::RtmpMessage)
Q_DECLARE_METATYPE(QList<ozo::rtmp::RtmpMessage>)

namespace {

// fromHex() skips characters that are not hex digits, so the spaces in the literals merely
// separate header fields. Adjacent literals are joined by the compiler, which lets each chunk
// stand on its own row.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// The pattern repeats every 26 bytes, which does not divide the chunk sizes used here, so a chunk
// put in the wrong place shows. In filler(300), for example, the second 128-byte chunk starts with
// 'y', as 128 % 26 is 24.
QByteArray filler(int size, char first = 'a')
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char(first + i % 26);
    return b;
}

RtmpMessage msg(quint32 csid, quint8 type, quint32 streamId, quint32 ts, const QByteArray &payload)
{
    RtmpMessage m;
    m.chunkStreamId = csid;
    m.typeId = type;
    m.streamId = streamId;
    m.timestampMs = ts;
    m.payload = payload;
    return m;
}

// Reading stops when no complete message is left, which is also what happens after an error. An
// empty result therefore proves nothing by itself, and callers check hasError() too.
QList<RtmpMessage> readAll(ChunkReader &reader)
{
    QList<RtmpMessage> out;
    RtmpMessage m;
    while (reader.readMessage(&m))
        out.append(m);
    return out;
}

// compareMessages() compares these texts, so two messages count as equal when their ids, type,
// timestamp, payload size and first 16 payload bytes agree. A failure then prints both in readable
// form.
QByteArray describe(const RtmpMessage &m)
{
    return "csid " + QByteArray::number(m.chunkStreamId) + " type " + QByteArray::number(m.typeId) + " msid " +
           QByteArray::number(m.streamId) + " ts " + QByteArray::number(m.timestampMs) + " payload " +
           m.payload.left(16).toHex() + " (" + QByteArray::number(m.payload.size()) + ")";
}

// The sizes are compared first because a mismatch returns here, before at(i) could run past the
// shorter list. The return leaves only this helper, not the calling test.
void compareMessages(const QList<RtmpMessage> &actual, const QList<RtmpMessage> &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        QCOMPARE(describe(actual.at(i)), describe(expected.at(i)));
}

// glibc counts blocks taken from its arenas in uordblks and blocks mapped directly in hblkhd.
// Large requests usually take the second way, so without it a huge buffer would go unnoticed.
size_t heapInUse()
{
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

} // namespace

class tst_RtmpChunks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writerBytes_data();
    void writerBytes();
    void readerBytes_data();
    void readerBytes();
    void splitAtEveryOffset();
    void hostileInput_data();
    void hostileInput();
    void hostileLengthAllocatesNothingAhead();
    void errorIsSticky();
    void writerRefuses();
};

void tst_RtmpChunks::writerBytes_data()
{
    QTest::addColumn<QList<RtmpMessage>>("messages");
    QTest::addColumn<quint32>("chunkSize");
    QTest::addColumn<QByteArray>("expected");

    // Read field by field: basic header 03 for chunk stream 3, timestamp 0x0003e8 = 1000, length
    // 2, type 0x14 = 20, message stream 0, then the payload "ab".
    QTest::newRow("type 0, one-byte basic header")
        << QList<RtmpMessage>{msg(3, 20, 0, 1000, "ab")} << 128u << hex("03 0003e8 000002 14 00000000 6162");
    // The message stream id is the one header field sent with its low byte first: 0x01020304
    // becomes 04 03 02 01, while timestamp and length go high byte first.
    QTest::newRow("type 0, message stream id little-endian")
        << QList<RtmpMessage>{msg(7, 9, 0x01020304, 0, "x")} << 128u << hex("07 000000 000001 09 04030201 78");
    QTest::newRow("empty payload") << QList<RtmpMessage>{msg(3, 20, 0, 0, {})} << 128u
                                   << hex("03 000000 000000 14 00000000");
    QTest::newRow("csid 63, last one-byte form")
        << QList<RtmpMessage>{msg(63, 8, 1, 0, "x")} << 128u << hex("3f 000000 000001 08 01000000 78");
    // Ids from 64 up no longer fit the six bits of the basic header. The first byte then holds 0
    // in those bits and the next one holds id - 64, here 0; the row below reaches its limit with
    // 319 - 64 = 255.
    QTest::newRow("csid 64, two-byte form")
        << QList<RtmpMessage>{msg(64, 8, 1, 0, "x")} << 128u << hex("00 00 000000 000001 08 01000000 78");
    QTest::newRow("csid 319, last two-byte form")
        << QList<RtmpMessage>{msg(319, 8, 1, 0, "x")} << 128u << hex("00 ff 000000 000001 08 01000000 78");
    // 320 - 64 = 256 needs two bytes, again low byte first: 00 01. The largest id follows from the
    // same sum, 65535 + 64 = 65599.
    QTest::newRow("csid 320, three-byte form")
        << QList<RtmpMessage>{msg(320, 8, 1, 0, "x")} << 128u << hex("01 00 01 000000 000001 08 01000000 78");
    QTest::newRow("csid 65599, largest") << QList<RtmpMessage>{msg(65599, 8, 1, 0, "x")} << 128u
                                         << hex("01 ff ff 000000 000001 08 01000000 78");
    // The top two bits of the basic header give the header type, so on chunk stream 6 types 1, 2
    // and 3 start with 46, 86 and c6. From type 1 on, the time field is a delta: 20 - 0 = 0x14.
    QTest::newRow("type 1 for a new length") << QList<RtmpMessage>{msg(6, 8, 1, 0, "a"), msg(6, 8, 1, 20, "bc")} << 128u
                                             << hex("06 000000 000001 08 01000000 61"
                                                    "46 000014 000002 08 6263");
    QTest::newRow("type 1 for a new type") << QList<RtmpMessage>{msg(6, 8, 1, 0, "a"), msg(6, 9, 1, 5, "b")} << 128u
                                           << hex("06 000000 000001 08 01000000 61"
                                                  "46 000005 000001 09 62");
    QTest::newRow("type 2 for the same length and type")
        << QList<RtmpMessage>{msg(6, 8, 1, 0, "a"), msg(6, 8, 1, 20, "b")} << 128u
        << hex("06 000000 000001 08 01000000 61"
               "86 000014 62");
    // The second message sets the delta to 20. The third and fourth repeat it along with length
    // and type, which leaves one header byte for each.
    QTest::newRow("type 3 once a delta repeats")
        << QList<RtmpMessage>{msg(6, 8, 1, 0, "a"), msg(6, 8, 1, 20, "b"), msg(6, 8, 1, 40, "c"), msg(6, 8, 1, 60, "d")}
        << 128u
        << hex("06 000000 000001 08 01000000 61"
               "86 000014 62"
               "c6 63"
               "c6 64");
    // A type 3 header after a type 0 makes the reader add the type 0 timestamp as a delta. Here
    // that would even give the right time, 20 + 20 = 40, but the writer is held to writing the
    // delta in a type 2 header first.
    QTest::newRow("no type 3 straight after type 0")
        << QList<RtmpMessage>{msg(6, 8, 1, 20, "a"), msg(6, 8, 1, 40, "b")} << 128u
        << hex("06 000014 000001 08 01000000 61"
               "86 000014 62");
    // Deltas are unsigned, so the step from 100 to 50 cannot be written as one and needs an
    // absolute timestamp.
    QTest::newRow("type 0 when the timestamp goes back")
        << QList<RtmpMessage>{msg(6, 8, 1, 100, "a"), msg(6, 8, 1, 50, "b")} << 128u
        << hex("06 000064 000001 08 01000000 61"
               "06 000032 000001 08 01000000 62");
    // Only a type 0 header has room for the message stream id; the shorter forms inherit it.
    QTest::newRow("type 0 for another message stream")
        << QList<RtmpMessage>{msg(6, 8, 1, 0, "a"), msg(6, 8, 2, 10, "b")} << 128u
        << hex("06 000000 000001 08 01000000 61"
               "06 00000a 000001 08 02000000 62");
    // 300 = 0x12c bytes go out as 128 + 128 + 44, with a c3 byte in front of the second and third
    // part.
    QTest::newRow("split at the chunk size")
        << QList<RtmpMessage>{msg(3, 9, 1, 0, filler(300))} << 128u
        << (hex("03 000000 00012c 09 01000000") + filler(300).left(128) + hex("c3") + filler(300).mid(128, 128) +
            hex("c3") + filler(300).mid(256));
    // 8 bytes at chunk size 4 make exactly two chunks. A trailing c3 with nothing behind it would
    // be read as the start of another message.
    QTest::newRow("exact multiple of the chunk size")
        << QList<RtmpMessage>{msg(3, 9, 1, 0, filler(8))} << 4u
        << (hex("03 000000 000008 09 01000000") + filler(8).left(4) + hex("c3") + filler(8).mid(4));
    // Continuation headers need the long id form as well: 100 - 64 = 0x24 follows the c0 byte.
    QTest::newRow("continuation on a two-byte csid")
        << QList<RtmpMessage>{msg(100, 9, 1, 0, filler(6))} << 4u
        << (hex("00 24 000000 000006 09 01000000") + filler(6).left(4) + hex("c0 24") + filler(6).mid(4));
    // 0xFFFFFF in the three-byte field announces the extended field, so this value itself is the
    // first that has to be extended.
    QTest::newRow("timestamp 0xFFFFFF is extended")
        << QList<RtmpMessage>{msg(3, 20, 0, 0xFFFFFF, "a")} << 128u << hex("03 ffffff 000001 14 00000000 00ffffff 61");
    QTest::newRow("extended timestamp repeated on continuation chunks")
        << QList<RtmpMessage>{msg(3, 9, 1, 0x12345678, filler(10))} << 4u
        << (hex("03 ffffff 00000a 09 01000000 12345678") + filler(10).left(4) + hex("c3 12345678") +
            filler(10).mid(4, 4) + hex("c3 12345678") + filler(10).mid(8));
    // The delta 0x01000000 does not fit three bytes. The type 3 header has no time field of its
    // own, yet it is still followed by the four extended bytes.
    QTest::newRow("extended delta on type 2 and on the type 3 that repeats it")
        << QList<RtmpMessage>{msg(3, 8, 1, 0, "a"), msg(3, 8, 1, 0x01000000, "b"), msg(3, 8, 1, 0x02000000, "c")}
        << 128u
        << hex("03 000000 000001 08 01000000 61"
               "83 ffffff 01000000 62"
               "c3 01000000 63");
    // Whether the extension follows depends on the latest time field: the delta 0x10 fits, so the
    // four bytes must disappear again.
    QTest::newRow("small delta after an extended one drops the extension")
        << QList<RtmpMessage>{msg(3, 8, 1, 0x01000000, "a"), msg(3, 8, 1, 0x01000010, "b")} << 128u
        << hex("03 ffffff 000001 08 01000000 01000000 61"
               "83 000010 62");
}

void tst_RtmpChunks::writerBytes()
{
    QFETCH(QList<RtmpMessage>, messages);
    QFETCH(quint32, chunkSize);
    QFETCH(QByteArray, expected);

    ChunkWriter writer(chunkSize);
    QByteArray bytes;
    for (const RtmpMessage &m : messages)
        QVERIFY(writer.write(m, &bytes));
    QCOMPARE(bytes.toHex(' '), expected.toHex(' '));

    // What the writer makes, the reader reads back exactly.
    ChunkReader reader({}, chunkSize);
    reader.feed(bytes);
    compareMessages(readAll(reader), messages);
    QVERIFY(!reader.hasError());
    // Zero here means that the input was used up to the last byte; zero on the next line means
    // that no partly received message is left over.
    QCOMPARE(reader.pendingInputBytes(), 0);
    QCOMPARE(reader.bufferedBytes(), 0);
}

void tst_RtmpChunks::readerBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<RtmpMessage>>("expected");
    // Mind the order: the size expected after reading is the first number in each row, and the
    // size the reader starts with is the second. A row ending in 2u << 4u starts at 4 and ends at
    // 2.
    QTest::addColumn<quint32>("chunkSizeAfter");
    QTest::addColumn<quint32>("chunkSizeBefore");

    QTest::newRow("type 3 after type 0 adds the type 0 timestamp")
        << hex("03 000064 000001 14 00000000 61"
               "c3 62")
        << QList<RtmpMessage>{msg(3, 20, 0, 100, "a"), msg(3, 20, 0, 200, "b")} << 128u << 128u;
    // The times are 16, then 16 + 5 = 21 and 21 + 7 = 28, and the type 3 header repeats the 7 for
    // 35. Length 2 and type 9 from the type 1 header hold for the messages after it.
    QTest::newRow("type 1 and 2 deltas accumulate")
        << hex("06 000010 000001 08 01000000 61"
               "46 000005 000002 09 6263"
               "86 000007 6465"
               "c6 6667")
        << QList<RtmpMessage>{msg(6, 8, 1, 16, "a"), msg(6, 9, 1, 21, "bc"), msg(6, 9, 1, 28, "de"),
                              msg(6, 9, 1, 35, "fg")}
        << 128u << 128u;
    // The writer always picks the shortest form, but a reader must accept the longer ones. The
    // first two ids both mean 64; the third is 64 + 5 + 1 * 256 = 325.
    QTest::newRow("longer basic header forms for small ids")
        << hex("00 00 000000 000001 08 01000000 61"
               "01 00 00 000000 000001 08 01000000 62"
               "01 05 01 000000 000001 08 01000000 63")
        << QList<RtmpMessage>{msg(64, 8, 1, 0, "a"), msg(64, 8, 1, 0, "b"), msg(64 + 5 + 256, 8, 1, 0, "c")} << 128u
        << 128u;
    // Messages come out in the order they are completed, not begun: the short one on chunk stream
    // 5 overtakes the 8 bytes on 4. Each chunk stream keeps its own header state, so c5 goes on
    // from time 10 to 20.
    QTest::newRow("interleaved chunk streams")
        << (hex("04 000000 000008 09 01000000") + QByteArray("AAAA") + hex("05 00000a 000002 08 01000000 7879") +
            hex("c4") + QByteArray("BBBB") + hex("c5 7a7a"))
        << QList<RtmpMessage>{msg(5, 8, 1, 10, "xy"), msg(4, 9, 1, 0, "AAAABBBB"), msg(5, 8, 1, 20, "zz")} << 4u << 4u;
    // Of 10 bytes, 4 arrive under the old chunk size. The new size of 2 applies to all chunk
    // streams from the next chunk on, which splits the other 6 into three chunks.
    QTest::newRow("chunk size change between two chunks of another message")
        << (hex("04 000000 00000a 09 01000000") + QByteArray("AAAA") + hex("02 000000 000004 01 00000000 00000002") +
            hex("c4 4242 c4 4343 c4 4444"))
        << QList<RtmpMessage>{msg(2, 1, 0, 0, hex("00000002")), msg(4, 9, 1, 0, "AAAABBCCDD")} << 2u << 4u;
    // 0x190 = 400 bytes fit one chunk at the new size of 4096. A reader still at 128 would take
    // payload bytes for the next chunk header.
    QTest::newRow("chunk size grows mid-stream")
        << (hex("02 000000 000004 01 00000000 00001000") + hex("03 000000 000190 09 01000000") + filler(400))
        << QList<RtmpMessage>{msg(2, 1, 0, 0, hex("00001000")), msg(3, 9, 1, 0, filler(400))} << 4096u << 128u;
    // The abort drops AAAA but keeps the header of chunk stream 4, so the next c4 starts a new
    // message of the same 8 bytes. The abort message itself is handed to the caller too, like a
    // chunk size change.
    QTest::newRow("abort discards the partial message")
        << (hex("04 000000 000008 09 01000000") + QByteArray("AAAA") + hex("02 000000 000004 02 00000000 00000004") +
            hex("c4 42424242 c4 42424242"))
        << QList<RtmpMessage>{msg(2, 2, 0, 0, hex("00000004")), msg(4, 9, 1, 0, "BBBBBBBB")} << 4u << 4u;
    QTest::newRow("abort of an idle chunk stream changes nothing")
        << hex("02 000000 000004 02 00000000 00000009"
               "03 000000 000001 14 00000000 61")
        << QList<RtmpMessage>{msg(2, 2, 0, 0, hex("00000009")), msg(3, 20, 0, 0, "a")} << 128u << 128u;
    // The four timestamp bytes after c3 have to be consumed. Left in place, they would end up in
    // the payload in front of "EF".
    QTest::newRow("extended timestamp on type 3 continuation")
        << (hex("03 ffffff 000006 09 01000000 7fffffff 41424344 c3 7fffffff 4546"))
        << QList<RtmpMessage>{msg(3, 9, 1, 0x7fffffff, "ABCDEF")} << 4u << 4u;
    QTest::newRow("extended delta carried by a type 3 new message")
        << hex("03 000000 000001 08 01000000 61"
               "83 ffffff 01000000 62"
               "c3 01000000 63")
        << QList<RtmpMessage>{msg(3, 8, 1, 0, "a"), msg(3, 8, 1, 0x01000000, "b"), msg(3, 8, 1, 0x02000000, "c")}
        << 128u << 128u;
    // 0xfffffff0 + 0x20 exceeds 32 bits and wraps to 0x10, so a smaller timestamp after a delta is
    // no error.
    QTest::newRow("timestamps wrap at 32 bits")
        << hex("03 ffffff 000001 08 01000000 fffffff0 61"
               "83 000020 62")
        << QList<RtmpMessage>{msg(3, 8, 1, 0xfffffff0, "a"), msg(3, 8, 1, 0x10, "b")} << 128u << 128u;
    QTest::newRow("a full header mid-message starts over")
        << (hex("04 000000 000008 09 01000000") + QByteArray("AAAA") + hex("04 000000 000002 09 01000000 4242"))
        << QList<RtmpMessage>{msg(4, 9, 1, 0, "BB")} << 4u << 4u;
    // With no payload to wait for, each header completes its message. Both c3 bytes are therefore
    // new messages and not continuations.
    QTest::newRow("zero-length messages")
        << hex("03 000000 000000 12 01000000 c3 c3")
        << QList<RtmpMessage>{msg(3, 18, 1, 0, {}), msg(3, 18, 1, 0, {}), msg(3, 18, 1, 0, {})} << 128u << 128u;
}

void tst_RtmpChunks::readerBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<RtmpMessage>, expected);
    QFETCH(quint32, chunkSizeAfter);

    QFETCH(quint32, chunkSizeBefore);

    ChunkReader reader({}, chunkSizeBefore);
    reader.feed(bytes);
    compareMessages(readAll(reader), expected);
    QVERIFY(!reader.hasError());
    // The reader applies a chunk size change by itself while parsing; the test never sets it.
    QCOMPARE(reader.chunkSize(), chunkSizeAfter);
    QCOMPARE(reader.bufferedBytes(), 0);
}

void tst_RtmpChunks::splitAtEveryOffset()
{
    // A stream with every header form, an extended timestamp, two chunk streams and a chunk size
    // change, cut in two at every byte and also fed one byte at a time.
    QList<RtmpMessage> messages{
        msg(3, 20, 0, 0, filler(150)),     msg(2, 1, 0, 0, hex("00000040")),
        msg(6, 8, 1, 10, filler(70, 'A')), msg(6, 8, 1, 30, filler(70, 'B')),
        msg(6, 8, 1, 50, filler(70, 'C')), msg(7, 9, 1, 0x01000000, filler(200, 'D')),
        msg(6, 8, 1, 70, filler(3, 'E')),  msg(320, 18, 1, 80, filler(65, 'F')),
    };
    ChunkWriter writer(128);
    QByteArray bytes;
    for (const RtmpMessage &m : messages) {
        QVERIFY(writer.write(m, &bytes));
        // The writer is switched only after the size message has gone out, because the reader
        // changes over only once it has read that message. From then on both ends use 0x40 = 64.
        if (m.typeId == RtmpMessage::SetChunkSize)
            writer.setChunkSize(64);
    }

    // Both ends are included, so one half is empty at cut 0 and at the full size. Reading between
    // the two feeds takes out what is complete and forces the reader to carry a half-read header
    // or payload over to the next feed.
    for (int cut = 0; cut <= bytes.size(); ++cut) {
        ChunkReader reader;
        reader.feed(bytes.left(cut));
        QList<RtmpMessage> got = readAll(reader);
        reader.feed(bytes.mid(cut));
        got += readAll(reader);
        QVERIFY2(!reader.hasError(), qPrintable(QString::number(cut)));
        compareMessages(got, messages);
    }

    ChunkReader reader;
    QList<RtmpMessage> got;
    for (char c : bytes) {
        reader.feed(&c, 1);
        got += readAll(reader);
    }
    compareMessages(got, messages);
}

void tst_RtmpChunks::hostileInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("messagesBefore");

    // 0x0f4241 is 1000001, one more than the maxMessageBytes that hostileInput() sets.
    QTest::newRow("length above the bound")
        << hex("03 000000 0f4241 09 01000000 414243") << int(ChunkReader::Error::MessageTooLarge) << 0;
    QTest::newRow("chunk size 0") << hex("02 000000 000004 01 00000000 00000000")
                                  << int(ChunkReader::Error::BadChunkSize) << 0;
    QTest::newRow("chunk size with the high bit set")
        << hex("02 000000 000004 01 00000000 80000000") << int(ChunkReader::Error::BadChunkSize) << 0;
    // 0x7FFFFFFF is the largest value with the top bit clear. Its message is delivered, hence the
    // count of 1 ahead of the error.
    QTest::newRow("chunk size 0x7FFFFFFF is allowed, then a bad one")
        << hex("02 000000 000004 01 00000000 7fffffff 02 000000 000004 01 00000000 ffffffff")
        << int(ChunkReader::Error::BadChunkSize) << 1;
    // A chunk size takes four bytes, and so does the id in an abort. A shorter payload is an error
    // and is not padded.
    QTest::newRow("short set chunk size")
        << hex("02 000000 000002 01 00000000 0010") << int(ChunkReader::Error::BadControlMessage) << 0;
    QTest::newRow("short abort") << hex("02 000000 000001 02 00000000 04") << int(ChunkReader::Error::BadControlMessage)
                                 << 0;
    // Types 1 to 3 leave out fields that the reader takes from the previous header of the same
    // chunk stream; on a fresh one there is nothing to take.
    QTest::newRow("type 1 header first") << hex("43 000000 000001 08 61") << int(ChunkReader::Error::MissingHeader)
                                         << 0;
    QTest::newRow("type 3 header first") << hex("c3 61") << int(ChunkReader::Error::MissingHeader) << 0;
    // A header seen on chunk stream 3 does not serve 4, so only the first message gets through.
    QTest::newRow("type 2 on an unseen chunk stream")
        << hex("03 000000 000001 08 01000000 61 84 000001 62") << int(ChunkReader::Error::MissingHeader) << 1;
    // Partial messages on many chunk streams, each within the message bound, together above the
    // buffering bound.
    QByteArray many;
    // Ids 3 to 39 make 37 partial messages of 128 bytes each, 4736 in total against a bound of
    // 4096. Each claims 0xfa0 = 4000 bytes, well below the message bound, so only the sum can trip
    // the reader.
    for (int csid = 3; csid < 40; ++csid) {
        many += char(csid);
        many += hex("000000 000fa0 09 01000000");
        many += filler(128);
    }
    QTest::newRow("partial messages above the buffering bound") << many << int(ChunkReader::Error::BufferLimit) << 0;
}

void tst_RtmpChunks::hostileInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    QFETCH(int, messagesBefore);

    ChunkReader::Limits limits;
    limits.maxMessageBytes = 1000000;
    limits.maxBufferedBytes = 4096;
    ChunkReader reader(limits);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("chunk stream error")));
    reader.feed(bytes);
    // Reading comes before the error checks, so that messages ahead of the bad one are drained and
    // counted.
    QCOMPARE(readAll(reader).size(), messagesBefore);
    QVERIFY(reader.hasError());
    QCOMPARE(int(reader.error()), error);
}

void tst_RtmpChunks::hostileLengthAllocatesNothingAhead()
{
    // The largest length the header can name, on many chunk streams, with only a few bytes each.
    ChunkReader reader;
    QByteArray bytes;
    // 297 chunk streams, 3 to 299. Ids below 64 take the one-byte form and the rest the two-byte
    // form, which reaches up to 319.
    for (quint32 csid = 3; csid < 300; ++csid) {
        QByteArray one;
        if (csid < 64) {
            one += char(csid);
        } else {
            one += char(0);
            one += char(csid - 64);
        }
        one += hex("000000 ffffff 09 01000000") + filler(128);
        bytes += one;
    }
    // Measured once the input is built, so that its own storage stays out of the difference.
    const size_t before = heapInUse();
    reader.feed(bytes);
    QCOMPARE(readAll(reader).size(), 0);
    QVERIFY(!reader.hasError());
    QCOMPARE(reader.bufferedBytes(), qint64(297 * 128));
    // Taken while the reader still holds its partial messages. The 4 MiB allowance is below the 16
    // MiB of a single announced message, so reserving the full length for just one of them already
    // fails the test.
    const size_t after = heapInUse();
    // Room for the input and per-stream bookkeeping, nowhere near 297 * 16 MiB.
    QVERIFY2(after < before + 4 * 1024 * 1024, qPrintable(QString::number(qint64(after) - qint64(before))));
}

void tst_RtmpChunks::errorIsSticky()
{
    ChunkReader reader;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("chunk stream error")));
    reader.feed(hex("c3 61"));
    QCOMPARE(readAll(reader).size(), 0);
    QVERIFY(reader.hasError());
    // A well-formed message, so that only the earlier error can be the reason why nothing comes
    // out. The reader also keeps the first error code and drops the new input instead of piling it
    // up.
    reader.feed(hex("03 000000 000001 14 00000000 61"));
    QCOMPARE(readAll(reader).size(), 0);
    QCOMPARE(reader.error(), ChunkReader::Error::MissingHeader);
    QCOMPARE(reader.pendingInputBytes(), 0);
}

void tst_RtmpChunks::writerRefuses()
{
    ChunkWriter writer;
    // Starts with some content, so the later comparison shows that a refused write neither appends
    // to the buffer nor clears it.
    QByteArray out("keep");
    // Ids 0 and 1 cannot be used, as those values in the basic header announce the longer id
    // forms. 65600 - 64 = 65536 no longer fits two bytes, and 0x1000000 is one more than the
    // three-byte length field can hold.
    QVERIFY(!writer.write(msg(1, 20, 0, 0, "a"), &out));
    QVERIFY(!writer.write(msg(65600, 20, 0, 0, "a"), &out));
    QVERIFY(!writer.write(msg(3, 9, 1, 0, QByteArray(0x1000000, 'x')), &out));
    QCOMPARE(out, QByteArray("keep"));
    QVERIFY(!writer.setChunkSize(0));
    QVERIFY(!writer.setChunkSize(0x80000000u));
    // A refused size leaves the previous one in force, here the default of 128.
    QCOMPARE(writer.chunkSize(), 128u);
}

QTEST_GUILESS_MAIN(tst_RtmpChunks)
#include "tst_RtmpChunks.moc"
