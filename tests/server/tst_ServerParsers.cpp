// What the server reads from outside and writes to files: HTTP requests of the tunnel, seed files,
// stored passwords and FLV tags.
#include "server/http/HttpRequestParser.h"
#include "server/storage/FlvStreamRecorder.h"
#include "server/storage/FlvWriter.h"
#include "server/storage/PasswordHash.h"
#include "server/storage/Seed.h"

#include "protocol/rtmp/RtmpCommand.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ozo::server;

// Tests the server's parsers and writers by handing them bytes or files and comparing the exact
// outcome, with no network involved. Qt Test runs each slot whose name ends in _data before its
// namesake, which then runs once per row and fetches the columns by name. The tests share no
// state: each builds its own parser, seed, writer or temporary folder, so they can run in any
// order or alone.
class tst_ServerParsers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void httpRequests_data();
    void httpRequests();
    void httpRequestsArriveInPieces();
    void demoSeed();
    void badSeeds_data();
    void badSeeds();
    void passwords();
    void flvBytes();
    void flvSizeBound();
    void recordedDataIsWhatPlayersGet();
};

// Each row is fed in one go. A row with status 0 must end in a result that is neither a request
// nor an error; the others must stop with that status after the given number of requests.
void tst_ServerParsers::httpRequests_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("requests"); // complete requests before the end or the error
    QTest::addColumn<int>("status");   // 0: no error

    // The body has to stay "abc": httpRequests() compares the body of each POST it gets with that
    // text, so a new row with an accepted POST needs the same body.
    const QByteArray send = "POST /send/ab/2 HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-fcs\r\n"
                            "Content-Length: 3\r\n\r\nabc";
    QTest::newRow("one request") << send << 1 << 0;
    // The parser has to stop exactly three bytes into the first body, or the second request line
    // is misread.
    QTest::newRow("two pipelined") << QByteArray(send + send) << 2 << 0;
    QTest::newRow("no headers") << QByteArray("GET / HTTP/1.0\r\n\r\n") << 1 << 0;
    QTest::newRow("POST without a length") << QByteArray("POST /open/1 HTTP/1.1\r\nHost: x\r\n\r\n") << 0 << 411;
    QTest::newRow("chunked body") << QByteArray("POST /open/1 HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n")
                                  << 0 << 501;
    // 1048577 is 1024 * 1024 + 1, and no body follows, so the refusal has to come from the header
    // alone.
    QTest::newRow("body over the bound") << QByteArray("POST /send/a/1 HTTP/1.1\r\nContent-Length: 1048577\r\n\r\n")
                                         << 0 << 413;
    QTest::newRow("negative length") << QByteArray("POST /a HTTP/1.1\r\nContent-Length: -1\r\n\r\n") << 0 << 400;
    // Taking either 1 or 2 would leave a different rest to be read as the next request, so the
    // disagreement itself is the error.
    QTest::newRow("two different lengths")
        << QByteArray("POST /a HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab") << 0 << 400;
    QTest::newRow("head over the bound") << QByteArray("GET / HTTP/1.1\r\nX: " + QByteArray(9000, 'a') + "\r\n\r\n")
                                         << 0 << 431;
    // Unlike the row before, the blank line that ends the head never comes. The parser has to give
    // up on size alone instead of waiting for more.
    QTest::newRow("endless head") << QByteArray("GET / HTTP/1.1\r\nX: " + QByteArray(9000, 'a')) << 0 << 431;
    QTest::newRow("bare line feed") << QByteArray("GET / HTTP/1.1\nHost: x\r\n\r\n") << 0 << 400;
    QTest::newRow("folded header") << QByteArray("GET / HTTP/1.1\r\nX: a\r\n b\r\n\r\n") << 0 << 400;
    QTest::newRow("blank before the colon") << QByteArray("GET / HTTP/1.1\r\nHost : x\r\n\r\n") << 0 << 400;
    QTest::newRow("other version") << QByteArray("GET / HTTP/2.0\r\n\r\n") << 0 << 505;
    QTest::newRow("absolute target") << QByteArray("GET http://x/ HTTP/1.1\r\n\r\n") << 0 << 400;
    // An error must not swallow what came before it: the good request is handed out first, then
    // 400 is reported.
    QTest::newRow("good then bad") << QByteArray(send + "BAD\r\n\r\n") << 1 << 400;
}

void tst_ServerParsers::httpRequests()
{
    QFETCH(QByteArray, input);
    QFETCH(int, requests);
    QFETCH(int, status);
    HttpRequestParser parser;
    parser.feed(input);
    // One object takes all the requests of a row, so next() has to replace the earlier content.
    // With "two pipelined", a body that was appended would read "abcabc" and fail.
    HttpRequest r;
    int n = 0;
    HttpRequestParser::Result result;
    // The result that ends the loop is kept, because the last check needs to know whether parsing
    // stopped on an error or just ran out of input.
    while ((result = parser.next(&r)) == HttpRequestParser::Result::Request) {
        ++n;
        if (r.method == "POST")
            QCOMPARE(r.body, QByteArray("abc"));
    }
    QCOMPARE(n, requests);
    QCOMPARE(parser.errorStatus(), status);
    // Checks both directions: an error without a status fails, and so does a status without an
    // error.
    QCOMPARE(result == HttpRequestParser::Result::Error, status != 0);
}

// Feeds the input byte by byte, so each possible split point is met: inside the request line,
// between CR and LF, and before the body.
void tst_ServerParsers::httpRequestsArriveInPieces()
{
    // The one-byte body is a NUL. It is added as a sized QByteArray because a C string would end
    // there and lose the second request.
    const QByteArray input = QByteArray("POST /idle/ab/7 HTTP/1.1\r\nContent-Type: application/x-fcs\r\n"
                                        "Connection: close\r\nContent-Length: 1\r\n\r\n") +
                             QByteArray(1, '\0') + "POST /close/ab/8 HTTP/1.0\r\nContent-Length: 0\r\n\r\n";
    HttpRequestParser parser;
    QList<HttpRequest> got;
    for (char c : input) {
        parser.feed(QByteArray(1, c));
        HttpRequest r;
        // Asking after each byte means the first request completes on its NUL body byte, and the
        // second, with length 0, on the last line feed of its head.
        while (parser.next(&r) == HttpRequestParser::Result::Request)
            got.append(r);
    }
    QCOMPARE(got.size(), 2);
    QCOMPARE(got.at(0).target, QByteArray("/idle/ab/7"));
    // Looked up in lower case although it was sent as Content-Type, so the case of the name must
    // not matter.
    QCOMPARE(got.at(0).header("content-type"), QByteArray("application/x-fcs"));
    QCOMPARE(got.at(0).body, QByteArray(1, '\0'));
    // HTTP/1.1 keeps the connection by default; here the Connection: close header turns that off.
    QVERIFY(!got.at(0).keepAlive());
    QCOMPARE(got.at(1).target, QByteArray("/close/ab/8"));
    QVERIFY(!got.at(1).keepAlive()); // HTTP/1.0 without keep-alive
    QCOMPARE(parser.bufferedBytes(), 0);
}

void tst_ServerParsers::demoSeed()
{
    QString error;
    // The macro is joined to the path at compile time, so the test reads the seed in the source
    // tree and fails when an edit there breaks it.
    const auto seed = Seed::load(QStringLiteral(OZO_SOURCE_DIR "/server/seed/demo.json"), &error);
    QVERIFY2(seed, qPrintable(error));
    // One teacher, one administrator and three students, as looked up below.
    QCOMPARE(seed->users().size(), 5);
    QCOMPARE(seed->findUser(QStringLiteral("teacher"))->role, SeedUser::kTeacher);
    QCOMPARE(seed->findUser(QStringLiteral("admin"))->role, SeedUser::kAdministrator);
    for (const QString &name : {QStringLiteral("student1"), QStringLiteral("student2"), QStringLiteral("student3")})
        QCOMPARE(seed->findUser(name)->role, SeedUser::kStudent);
    QCOMPARE(seed->courses().size(), 1);
    QCOMPARE(seed->classSessions().size(), 2);
    int running = 0;
    int finished = 0;
    for (const SeedClassSession &s : seed->classSessions()) {
        // The comparison adds 0 or 1. With two sessions and both totals at 1, one session is
        // running and the other is finished.
        running += s.status == SeedClassSession::kRunning;
        finished += s.status == SeedClassSession::kFinished;
        QVERIFY(s.isTeacher(QStringLiteral("teacher")));
        QCOMPARE(s.students.size(), 3);
        QVERIFY(s.mustBeginTime.isValid());
        QCOMPARE(s.name(), s.courseCode + QStringLiteral("_1_") + s.dateTime);
    }
    QCOMPARE(running, 1);
    QCOMPARE(finished, 1);
    // Each demo user has his own salt and the demo password.
    QSet<QString> stored;
    for (const SeedUser &u : seed->users()) {
        QVERIFY2(PasswordHash::verify(QStringLiteral("quilo-demo"), u.passwordHash), qPrintable(u.username));
        stored.insert(u.passwordHash);
    }
    // The set drops duplicates and the password is the same for all, so five entries prove five
    // different stored strings.
    QCOMPARE(stored.size(), 5);
}

// The complaint is a fragment that the error text must contain, so that a row can't pass by
// failing for some other reason. Most rows change one detail of the valid pieces built here.
void tst_ServerParsers::badSeeds_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("complaint");
    // This piece and the next end in a comma and a blank, so seed() can simply join them.
    const QByteArray inst = R"("institution": {"id": 1, "name": "I"}, )";
    const QByteArray course = R"("courses": [{"code": "C1", "name": "C"}], )";
    // The id is derived from the name, so the same name gives the same id: the "same user name
    // twice" row repeats both.
    const auto user = [](const char *name) {
        return QByteArray(R"({"id": )") + QByteArray::number(qHash(QByteArray(name)) % 100000) + R"(, "username": ")" +
               name + R"(", "firstName": "F", "lastName": "L", "role": 1})";
    };
    // Refers to course C1 and student u1, so it only fits a seed that has both. The rows below
    // swap one quoted value in a copy.
    const QByteArray session = R"({"id": 1, "classId": 1, "courseCode": "C1", "groupNo": 1, "dateTime": "d1",
        "status": 2, "repositoryPath": "/r", "mustBeginTime": "2023-01-01T10:00:00",
        "mustEndTime": "2023-01-01T11:00:00", "students": ["u1"]})";
    const auto seed = [&](const QByteArray &users, const QByteArray &sessions) {
        return "{" + inst + course + R"("users": [)" + users + R"(], "classSessions": [)" + sessions + "]}";
    };
    QTest::newRow("not JSON") << QByteArray("{") << "not a JSON object";
    QTest::newRow("no institution") << QByteArray(R"({"users": [], "courses": [], "classSessions": []})")
                                    << "institution";
    QTest::newRow("user name with a #") << seed(user("u#1"), "") << "username";
    QTest::newRow("same user name twice") << seed(user("u1") + "," + user("u1"), "") << "used twice";
    QTest::newRow("role out of range")
        << seed(R"({"id": 1, "username": "u1", "firstName": "F", "lastName": "L", "role": 9})", "") << "role";
    QTest::newRow("plain password") << seed(R"({"id": 1, "username": "u1", "firstName": "F", "lastName": "L", "role": 1,
        "password": "quilo-demo"})",
                                            "")
                                    << "password";
    // The session lists u1, but the only user in this seed is u2.
    QTest::newRow("member who is no user") << seed(user("u2"), session) << "no user";
    QTest::newRow("unknown course") << seed(user("u1"), QByteArray(session).replace("\"C1\"", "\"C9\"")) << "no course";
    // Still begins with /r, so looking at the start of the path is not enough; the ".." parts have
    // to be noticed.
    QTest::newRow("repository outside the tree")
        << seed(user("u1"), QByteArray(session).replace("\"/r\"", "\"/r/../../etc\"")) << "repositoryPath";
    QTest::newRow("date-time with a slash")
        << seed(user("u1"), QByteArray(session).replace("\"d1\"", "\"d/1\"")) << "dateTime";
    QTest::newRow("begin time not ISO") << seed(user("u1"), QByteArray(session).replace("2023-01-01T10:00:00", "10:00"))
                                        << "mustBeginTime";
    // The added quotes turn the number into a JSON string, which must not be converted silently.
    QTest::newRow("status as text") << seed(user("u1"),
                                            QByteArray(session).replace("\"status\": 2", "\"status\": \"2\""))
                                    << "status";
}

void tst_ServerParsers::badSeeds()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, complaint);
    QString error;
    QVERIFY(!Seed::fromJson(json, &error));
    QVERIFY2(error.contains(complaint), qPrintable(error));
}

// A stored password has four fields split by $: scheme, iteration count, salt and hash. verify()
// gets the count and salt from there, which is why hashes made with 2000 and 1000 rounds both
// work.
void tst_ServerParsers::passwords()
{
    const QString a = PasswordHash::hash(QStringLiteral("s3cret"), 2000);
    const QString b = PasswordHash::hash(QStringLiteral("s3cret"), 2000);
    QVERIFY(a.startsWith(QStringLiteral("pbkdf2-sha256$2000$")));
    QVERIFY(a != b); // a new salt each time
    QVERIFY(PasswordHash::verify(QStringLiteral("s3cret"), a));
    QVERIFY(PasswordHash::verify(QStringLiteral("s3cret"), b));
    QVERIFY(!PasswordHash::verify(QStringLiteral("s3cres"), a));
    QVERIFY(!PasswordHash::verify(QString(), a));
    // Known answer (Python's hashlib.pbkdf2_hmac): PBKDF2-HMAC-SHA256("password", "saltsalt", 1000).
    const QString known =
        QStringLiteral("pbkdf2-sha256$1000$c2FsdHNhbHQ=$E196ZhRPzw+wA84EjzHwJO1cv/MFJdO6C/sxmUeTYqY=");
    // hash() and verify() could share a mistake and still agree with each other; a value computed
    // by another implementation rules that out.
    QVERIFY(PasswordHash::verify(QStringLiteral("password"), known));
    QVERIFY(!PasswordHash::verify(QStringLiteral("Password"), known));
    // section(..., 3) takes the hash field of a, and section(..., 0, 2) takes all but that field.
    // The last three entries thus reuse good parts of a, each with one thing wrong: the count, the
    // salt or the missing hash.
    for (const QString &bad :
         {QStringLiteral("pbkdf2-sha256$10$c2FsdHNhbHQ=$AAAA"), QStringLiteral("md5$1$a$b"),
          QStringLiteral("pbkdf2-sha256$99999999999$c2FsdHNhbHQ=$") + a.section(QLatin1Char('$'), 3),
          QStringLiteral("pbkdf2-sha256$2000$!!$") + a.section(QLatin1Char('$'), 3),
          a.section(QLatin1Char('$'), 0, 2)}) {
        QVERIFY2(!PasswordHash::isWellFormed(bad), qPrintable(bad));
        // Tried with the password that a was made from, so a malformed entry is refused even when
        // the password is right.
        QVERIFY(!PasswordHash::verify(QStringLiteral("s3cret"), bad));
    }
}

// The file header is 9 bytes plus a zero previous tag size of 4, so 13 in all. The flags byte is 4
// for audio plus 1 for video: 05 for both, 04 for audio alone. In the first tag, time 0x12345678
// is written as 345678 and then 12.
void tst_ServerParsers::flvBytes()
{
    QCOMPARE(FlvWriter::header(true, true), QByteArray::fromHex("464c5601050000000900000000"));
    QCOMPARE(FlvWriter::header(true, false), QByteArray::fromHex("464c5601040000000900000000"));
    // Type, 24-bit size, 24-bit time and its high byte, stream id 0, data, previous tag size 11 + 3.
    QCOMPARE(FlvWriter::tag(FlvWriter::Video, 0x12345678, QByteArray::fromHex("170000")),
             QByteArray::fromHex("09000003345678120000001700000000000e"));
    // Time 40 is 0x28, and the closing size is 11 + 1 = 12, or 0x0c.
    QCOMPARE(FlvWriter::tag(FlvWriter::Audio, 40, QByteArray::fromHex("b2")),
             QByteArray::fromHex("0800000100002800000000b20000000c"));
    // 0x1000000 is one more than 24 bits can hold. The result is empty, since a cut-off size field
    // would read 0.
    QVERIFY(FlvWriter::tag(FlvWriter::Video, 0, QByteArray(0x1000000, 'x')).isEmpty());
}

void tst_ServerParsers::flvSizeBound()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.flv"));
    FlvWriter w;
    // A tag with one data byte takes 11 + 1 + 4 = 16 bytes, so the bound of 45 leaves room for the
    // header and exactly two tags.
    QVERIFY(w.open(path, 13 + 2 * 16));
    const QByteArray one = QByteArray::fromHex("b2");
    QVERIFY(w.writeTag(FlvWriter::Audio, 0, one));  // 13 + 16
    QVERIFY(w.writeTag(FlvWriter::Audio, 20, one)); // 13 + 32: the bound
    // A third tag would bring the file to 61 bytes. It is refused whole, and the writer then
    // reports itself full.
    QVERIFY(!w.writeTag(FlvWriter::Audio, 40, one));
    QVERIFY(w.isFull());
    w.close();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.size(), 13 + 2 * 16); // whole tags only
}

void tst_ServerParsers::recordedDataIsWhatPlayersGet()
{
    // A data message carrying a byte array (an AMF3 one behind the AVM+ marker) is recorded as
    // it was relayed, bytes and all, and not as text.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.flv"));
    // The length is given because the first byte is NUL. The bytes ff and fe are not valid UTF-8,
    // so a detour through text would change them.
    const QVariantList values{QStringLiteral("onCuePoint"), QByteArray("\x00\xff\xfe\x01", 4), 2.5};
    {
        // The inner block destroys the recorder before the file is read back.
        FlvStreamRecorder recorder(path);
        QVERIFY(recorder.isOpen());
        recorder.data(0, values);
        recorder.finish();
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray file = f.readAll();
    const QByteArray relayed = ozo::rtmp::encodeDataMessage(values);
    // Compares all that follows the 13-byte file header, so the recording must hold this one tag
    // and nothing after it.
    QCOMPARE(file.mid(13), FlvWriter::tag(FlvWriter::Script, 0, relayed));
    // The data begins after the 11-byte tag header; taking only the relayed size leaves out the 4
    // bytes of the closing tag size.
    const auto back = ozo::rtmp::decodeDataMessage(file.mid(13 + 11, relayed.size()));
    QVERIFY(back);
    // The type is checked on its own because toByteArray() would also convert a string.
    QCOMPARE(back->value(1).typeId(), QMetaType::QByteArray);
    QCOMPARE(back->value(1).toByteArray(), QByteArray("\x00\xff\xfe\x01", 4));
}

// Needs no display, as it runs on QCoreApplication. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_ServerParsers)
#include "tst_ServerParsers.moc"
