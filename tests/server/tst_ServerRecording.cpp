// quilo-server records a class over real sockets: participants write to several objects
// (persistent and transient slots, a removal, chat, a published stream and its announcement), the
// teacher finishes the class; the event files hold exactly those writes in order, the session info
// names the session, the stream's time 0 is its announcement, every file is served at the online
// address, and --export-session packs the tree (checked with unzip).
#include "RecordingFiles.h"

#include "support/FakeClassClient.h"
#include "support/LocalClassServer.h"

#include <QDir>
#include <QDirIterator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

using namespace ozo::rtmp;
using recording::Record;

namespace {

// A session name is the course code, the group number and the date-time joined with "_". The tests
// put the same three parts together again from a recording's session info and compare the result
// with this name.
const QString kRunning = QStringLiteral("MTH201_3_1402-07-08-08-00");
// Used here as a folder name only: exportRefuses hangs a link under it, so the export meets a
// recording folder that leads elsewhere.
const QString kFinished = QStringLiteral("MTH201_3_1402-07-01-08-00");
const QString kSeed = QStringLiteral(OZO_TEST_DATA_DIR "/seed.json");
const QString kPassword = QStringLiteral("class-fixture-pass");
// Ends in a slash, so the encoded session name is appended directly and each file segment then
// brings its own slash.
const QString kOnline = QStringLiteral("/Quilo/repo/classes/MTH201_3/playback/online/");
// The upper limit of one wait. The waits poll and go on as soon as their condition holds, so a
// larger value slows down failing runs only.
constexpr int kWaitMs = 15000;

// The full name of one of the running session's objects: "global" gives
// MTH201_3_1402-07-08-08-00_global. The recording names the object's event file after it too,
// which is why eventsOf takes the same string.
QString object(const QString &area)
{
    return kRunning + QLatin1Char('_') + area;
}

// An expected event to look for among those a client received. Key and value may be left out for
// reports matched without them, such as UseSuccess.
SharedObjectEvent ev(quint8 type, const QString &key = {}, const QVariant &value = {})
{
    return SharedObjectEvent::change(SharedObjectEvent::Type(type), key, value);
}

// Runs the event loop until the reply is in, and returns false on a time-out. A refusal counts as
// an answer, so callers look at ok separately.
bool answered(const std::shared_ptr<FakeClassClient::Answer> &a)
{
    return QTest::qWaitFor([&] { return a->answered; }, kWaitMs);
}

// Logs the user in first and passes the token along, since the server is started with logins
// required here. The claimed role is 1 for the teacher as well. Returns false both for a refused
// connect and for one that is not done in time.
bool join(FakeClassClient &c, LocalClassServer &server, const QString &user)
{
    c.connectTo(server.url(),
                FakeClassClient::connectArguments(user, kRunning, 1, false, server.loginToken(user, kPassword)));
    return QTest::qWaitFor([&] { return c.connectDone(); }, kWaitMs) &&
           c.result() == RtmpClient::ConnectResult::Success;
}

// Registers the object with the session, then uses it, and returns once the server has reported
// UseSuccess. A refused registration returns false before any use is sent. The persistent flag has
// to be the same in both steps, so it is passed to both.
bool open(FakeClassClient &c, const QString &name, bool persistent = true)
{
    const auto reg = c.call(QStringLiteral("registerSharedObject"), {kRunning, name, persistent});
    if (!answered(reg) || !reg->ok)
        return false;
    c.use(name, persistent);
    return QTest::qWaitFor([&] { return c.eventsOf(name).contains(ev(SharedObjectEvent::UseSuccess)); }, kWaitMs);
}

/// Writes and waits until the server has taken it (the writer's success).
bool written(FakeClassClient &c, const QString &name, const QString &key, const QVariant &value)
{
    // Counting is needed because a key may be written more than once. For the second layout# write
    // the count is already 1, so a plain contains() would return at once on the old success; here
    // the wait lasts until it is 2.
    const qsizetype before = c.eventsOf(name).count(ev(SharedObjectEvent::Success, key));
    c.write(name, key, value);
    return QTest::qWaitFor([&] { return c.eventsOf(name).count(ev(SharedObjectEvent::Success, key)) > before; },
                           kWaitMs);
}

// Sends a RequestRemove by hand, and waits for one more Remove report of that key than there was
// before, in the same way as written().
bool removed(FakeClassClient &c, const QString &name, const QString &key)
{
    const qsizetype before = c.eventsOf(name).count(ev(SharedObjectEvent::Remove, key));
    SharedObjectMessage m;
    m.name = name;
    m.events = {SharedObjectEvent::change(SharedObjectEvent::RequestRemove, key, {})};
    c.client.sendSharedObjectMessage(m);
    return QTest::qWaitFor([&] { return c.eventsOf(name).count(ev(SharedObjectEvent::Remove, key)) > before; },
                           kWaitMs);
}

// Reads an object's event file from a recording folder. A file that does not decode gives an empty
// list rather than the records read so far, so a comparison fails, or a polling one tries again
// while the file is still being written.
QList<Record> eventsOf(const QString &folder, const QString &name)
{
    bool ok = false;
    const QList<Record> out = recording::records(
        recording::readFile(folder + QStringLiteral("/events/") + name + QStringLiteral(".events")), &ok);
    return ok ? out : QList<Record>();
}

// Flattens records to "key=value" so that a whole file can be compared with a short list. Maps
// become "{}" because their contents are checked apart. A removed slot, which has no value, and a
// slot holding the text "null" both come out as "null". The number 0.0 comes out as "0".
QStringList keysAndValues(const QList<Record> &records)
{
    QStringList out;
    for (const Record &r : records)
        out.append(r.key + QLatin1Char('=') +
                   (r.value.isValid()
                        ? (r.value.typeId() == QMetaType::QVariantMap ? QStringLiteral("{}") : r.value.toString())
                        : QStringLiteral("null")));
    return out;
}

// The time of the first record with this key and this value as text, so a layout# of 0.0 is found
// with "0". Returns -1 if there is none, which cannot be mistaken for a real stamp because 0 is
// the earliest one.
double stampOf(const QList<Record> &records, const QString &key, const QString &value)
{
    for (const Record &r : records) {
        if (r.key == key && r.value.toString() == value)
            return r.timeStamp;
    }
    return -1;
}

// Paths relative to the folder, so that trees in different places can be compared. They are sorted
// because the directory iterator promises no order.
QStringList filesBelow(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(folder).relativeFilePath(it.next()));
    out.sort();
    return out;
}

// What a finished child process left behind. An exit code of -1 means that it did not start, did
// not end in time or crashed.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end, for at most 60 seconds. On a time-out the default Run is returned,
// and the QProcess destructor kills what is still running.
Run run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    Run r;
    if (!p.waitForFinished(60000))
        return r;
    // The exit code has a meaning only after a normal exit, so a crash is turned into -1 and can
    // never pass for success.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Starts the server's own program a second time, as a command line tool on the given server's data
// folder and with the same seed. The server itself may be stopped, as in the first test, or still
// running, as in exportRefuses.
Run exportSession(const LocalClassServer &server, const QString &name, const QString &file)
{
    return run(LocalClassServer::program(), {QStringLiteral("--data-dir"), server.dataDir(), QStringLiteral("--seed"),
                                             kSeed, QStringLiteral("--export-session"), name, file});
}

} // namespace

// Each test starts its own server and looks at the recording from two sides: what clients did over
// RTMP, and what then lies in the recordings folder below dataDir(). The results are read straight
// from those files, and HTTP and the package are compared with them byte for byte.
class tst_ServerRecording : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void classIsRecordedServedAndExported();
    void exportRefuses_data();
    void exportRefuses();
    void demoSeedShipsTheRecordingOfItsFinishedSession();
};

// Plays a short class in which each write is acknowledged before the next one is sent, so the
// expected order of the records is fixed. After finishClass it checks the session info, the event
// files, the stream's timing, the served files and the exported package, in that order.
void tst_ServerRecording::classIsRecordedServedAndExported()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    FakeClassClient teacher;
    FakeClassClient student;
    QVERIFY(join(teacher, server, QStringLiteral("teacher")));
    QVERIFY(join(student, server, QStringLiteral("student1")));
    const QString global = object(QStringLiteral("global"));
    const QString media = object(QStringLiteral("media"));
    const QString note = object(QStringLiteral("note"));
    const QString pointer = object(QStringLiteral("pointer"));
    const QString chat = object(QStringLiteral("chat"));
    QVERIFY(open(teacher, global));
    QVERIFY(open(teacher, media));
    // The student opens the media object as well, because the start and end of the teacher's
    // stream are observed through his copy of it.
    QVERIFY(open(student, media));
    QVERIFY(open(teacher, note));
    // The one object opened as not persistent; its writes must be recorded like those of the
    // others.
    QVERIFY(open(teacher, pointer, false));
    QVERIFY(open(student, chat));

    QVERIFY(written(teacher, global, QStringLiteral("owner#teacher"), true));
    QVERIFY(written(teacher, media, QStringLiteral("@grant#student1"), QStringLiteral("video_audio")));
    QVERIFY(written(teacher, note, QStringLiteral("note_changed#"), QStringLiteral("<p>یادداشت</p>")));
    QVERIFY(written(teacher, pointer, QStringLiteral("@pointer_location#"), QVariantMap{{QStringLiteral("x"), 10.0}}));
    QVERIFY(written(teacher, note, QStringLiteral("@GRANT#student1"), true));
    // The removal has to appear as a third record of the note object, with no value, and not erase
    // the record of the write before it.
    QVERIFY(removed(teacher, note, QStringLiteral("note_changed#")));
    // The chat slot is not written by the client. The server stores the message as message#0 and
    // adds the sender, which is checked below as fromUser although the map sent here holds only
    // the text.
    const auto message = student.call(QStringLiteral("sendMessage"),
                                      {QVariantMap{{QStringLiteral("message"), QStringLiteral("سلام")}}, kRunning});
    QVERIFY(answered(message) && message->ok);

    // A stream name that would leave the media folder is refused outright.
    quint32 streamId = 0;
    // The id arrives in a callback, and 0 means that it has not come yet. Publishing before that
    // would name no stream.
    teacher.client.createStream([&](quint32 id) { streamId = id; });
    QTRY_VERIFY_WITH_TIMEOUT(streamId != 0, kWaitMs);
    teacher.client.publish(streamId, QStringLiteral("video#%1#teacher#1/../../../x").arg(kRunning));
    QTRY_VERIFY_WITH_TIMEOUT(teacher.streamCodes.contains(QStringLiteral("NetStream.Publish.BadName")), kWaitMs);

    // The stream's header and first picture come before its announcement.
    const QString stream = QStringLiteral("video#%1#teacher#2718281828").arg(kRunning);
    // The refused name leaves the stream id usable, so the real stream is published on the same
    // one.
    teacher.client.publish(streamId, stream);
    QTRY_VERIFY_WITH_TIMEOUT(teacher.streamCodes.contains(QStringLiteral("NetStream.Publish.Start")), kWaitMs);
    QVERIFY(written(teacher, global, QStringLiteral("layout#"), 0.0)); // before the stream's first message
    // The length is given because the data holds zero bytes, at which a plain C string would end:
    // five lead bytes and "header" make 11. The readable tail is what the recorded tag is
    // recognised by later.
    teacher.client.sendVideo(streamId, 0, QByteArray("\x17\x00\x00\x00\x00header", 11));
    teacher.client.sendVideo(streamId, 0, QByteArray("\x17\x01\x00\x00\x00key", 8));
    QVERIFY(written(teacher, global, QStringLiteral("layout#"), 1.0)); // after it
    // Time passes on the recording's clock before the announcement: the records written so far
    // reach their file, a few milliseconds later.
    const QString folder = server.dataDir() + QStringLiteral("/recordings/") + kRunning;
    // Three records are expected by now: owner#teacher, then layout# 0 and layout# 1. Waiting for
    // them on disk puts a real gap between the stream's first message and its announcement,
    // without which the time shift checked below could be zero.
    QTRY_COMPARE_WITH_TIMEOUT(eventsOf(folder, global).size(), 3, kWaitMs);
    QVERIFY(written(teacher, global, QStringLiteral("layout#"), 2.0));
    // Announces the stream: the server writes its name into the slot user_stream#teacher of the
    // media object, and the student's change event shows that this has happened.
    const auto allow = teacher.call(QStringLiteral("allowStream"), {stream});
    QVERIFY(answered(allow) && allow->ok);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.eventsOf(media).contains(ev(SharedObjectEvent::Change, QStringLiteral("user_stream#teacher"), stream)),
        kWaitMs);
    teacher.client.sendVideo(streamId, 200, QByteArray("\x27\x01\x00\x00\x00p200", 9));
    // The literal is split because "a210" consists of hex digits, which the compiler would
    // otherwise take as part of the \xb2 escape. One lead byte and four letters make 5.
    teacher.client.sendAudio(streamId, 210,
                             QByteArray("\xb2"
                                        "a210",
                                        5));
    teacher.client.sendVideo(streamId, 400, QByteArray("\x27\x01\x00\x00\x00p400", 9));
    // Closing the stream makes the server set the slot to the text "null", which becomes the media
    // object's last expected record.
    teacher.client.closeStream(streamId);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.eventsOf(media).contains(
            ev(SharedObjectEvent::Change, QStringLiteral("user_stream#teacher"), QStringLiteral("null"))),
        kWaitMs);

    // The class folder's converted document goes into the recording.
    const QString slides = server.dataDir() + QStringLiteral("/repo/classes/MTH201_3/converted_simple/فیزیک-1");
    // The folder name is not ASCII on purpose: the same name has to survive the copy into the
    // recording, the percent-encoded address and the entry names of the package.
    QVERIFY(QDir().mkpath(slides));
    QFile slide(slides + QStringLiteral("/slide-1.png"));
    QVERIFY(slide.open(QIODevice::WriteOnly));
    slide.write("\x89PNG slide one");
    // Closed before the class is finished, so that the whole content is on disk when the recording
    // takes it over.
    slide.close();

    const auto finish = teacher.call(QStringLiteral("finishClass"), {kRunning});
    QVERIFY(answered(finish) && finish->ok);

    // The test takes the session info as the sign that the recording is complete, and reads the
    // other files without any further waiting.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + QStringLiteral("/session_info.events")), kWaitMs);
    QVariantList values;
    QVERIFY(ozo::amf::decodeAmf0(recording::readFile(folder + QStringLiteral("/session_info.events")), &values));
    const QVariantMap info = values.value(0).toMap();
    // The upper limit for the time stamps of all event records in the loop below.
    const double total = info.value(QStringLiteral("totalTime")).toDouble();
    QCOMPARE(info.value(QStringLiteral("courseCode")).toString() + QLatin1Char('_') +
                 QString::number(info.value(QStringLiteral("groupNo")).toInt()) + QLatin1Char('_') +
                 info.value(QStringLiteral("dateTime")).toString(),
             kRunning);
    QCOMPARE(info.value(QStringLiteral("courseName")).toString(), QStringLiteral("Calculus 2"));

    // Each object's file: exactly its writes, in order, "@" on the transient ones.
    QCOMPARE(keysAndValues(eventsOf(folder, global)),
             (QStringList{QStringLiteral("owner#teacher=true"), QStringLiteral("layout#=0"),
                          QStringLiteral("layout#=1"), QStringLiteral("layout#=2")}));
    // Only the accepted stream name may show up here; the one refused earlier must have left no
    // record.
    QCOMPARE(keysAndValues(eventsOf(folder, media)), (QStringList{QStringLiteral("@grant#student1=video_audio"),
                                                                  QStringLiteral("user_stream#teacher=") + stream,
                                                                  QStringLiteral("user_stream#teacher=null")}));
    QCOMPARE(keysAndValues(eventsOf(folder, note)),
             (QStringList{QStringLiteral("note_changed#=<p>یادداشت</p>"), QStringLiteral("@GRANT#student1=true"),
                          QStringLiteral("note_changed#=null")}));
    QCOMPARE(keysAndValues(eventsOf(folder, pointer)), QStringList{QStringLiteral("@pointer_location#={}")});
    const QList<Record> chatRecords = eventsOf(folder, chat);
    QCOMPARE(keysAndValues(chatRecords), QStringList{QStringLiteral("message#0={}")});
    // The comparison above has already ended the test unless there is exactly one record, so
    // first() has something to return.
    QCOMPARE(chatRecords.first().value.toMap().value(QStringLiteral("message")).toString(), QStringLiteral("سلام"));
    QCOMPARE(chatRecords.first().value.toMap().value(QStringLiteral("fromUser")).toString(),
             QStringLiteral("student1"));
    const QList<Record> attendance = eventsOf(folder, object(QStringLiteral("attendance")));
    // Only the first two records are compared, in the order in which the two users joined. Later
    // ones, such as those of leaving, are not laid down here.
    QCOMPARE(keysAndValues(attendance).mid(0, 2),
             (QStringList{QStringLiteral("user_info#teacher={}"), QStringLiteral("user_info#student1={}")}));
    for (const QString &file : filesBelow(folder + QStringLiteral("/events"))) {
        bool ok = false;
        const QList<Record> records =
            recording::records(recording::readFile(folder + QStringLiteral("/events/") + file), &ok);
        QVERIFY2(ok && !records.isEmpty(), qPrintable(file));
        for (qsizetype i = 0; i < records.size(); ++i) {
            // Stamps may be equal but may not go back. The first record has no predecessor and is
            // held against 0.
            QVERIFY(records.at(i).timeStamp >= (i ? records.at(i - 1).timeStamp : 0.0));
            QVERIFY(records.at(i).timeStamp <= total);
        }
    }

    // The stream's time 0 is its announcement: what came before stands at 0, the rest keeps its
    // spacing, and lies on the recording's clock between the records around its first message.
    bool ok = false;
    const QList<recording::Tag> tags = recording::flvTags(
        recording::readFile(folder + QStringLiteral("/media/") + stream + QStringLiteral(".flv")), &ok);
    QVERIFY(ok);
    // Header, key picture, p200, a210 and p400, in the order they were sent.
    QCOMPARE(tags.size(), 5);
    // The data starts with the lead bytes that were sent, five for video and one for audio, so
    // mid() skips them to reach the readable tail.
    QCOMPARE(tags.at(0).data.mid(5), QByteArray("header"));
    QCOMPARE(tags.at(0).timestampMs, 0u);
    QCOMPARE(tags.at(1).data.mid(5), QByteArray("key"));
    QCOMPARE(tags.at(1).timestampMs, 0u);
    QCOMPARE(tags.at(2).data.mid(5), QByteArray("p200"));
    QCOMPARE(tags.at(3).data.mid(1), QByteArray("a210"));
    QCOMPARE(tags.at(4).data.mid(5), QByteArray("p400"));
    // Differences are compared because the absolute times depend on how long the announcement
    // took: 210 - 200 = 10 here, and 400 - 200 = 200 for the last picture.
    QCOMPARE(tags.at(3).timestampMs - tags.at(2).timestampMs, 10u);
    QCOMPARE(tags.at(4).timestampMs - tags.at(2).timestampMs, 200u);
    const QList<Record> globalRecords = eventsOf(folder, global);
    const double announced = stampOf(eventsOf(folder, media), QStringLiteral("user_stream#teacher"), stream);
    QVERIFY(announced >= 0);
    // Back on the recording's clock, p200 must lie 200 ms after the stream's first message. If
    // that message came at 1000 and the announcement at 1050, p200 is stored as 150, and 1050 +
    // 150 = 1200. The arrival itself is known only to lie between layout# 0 and layout# 1, hence
    // the two limits.
    const double p200OnTheClock = announced + tags.at(2).timestampMs;
    QVERIFY2(p200OnTheClock >= 200 + stampOf(globalRecords, QStringLiteral("layout#"), QStringLiteral("0")) &&
                 p200OnTheClock <= 200 + stampOf(globalRecords, QStringLiteral("layout#"), QStringLiteral("1")),
             qPrintable(QStringLiteral("announced at %1, p200 at %2").arg(announced).arg(tags.at(2).timestampMs)));
    QVERIFY(QFile::exists(folder + QStringLiteral("/converted_simple/فیزیک-1/slide-1.png")));

    // Every file of the tree is served at the online address, with the login cookie.
    const QStringList tree = filesBelow(folder);
    QVERIFY(tree.contains(QStringLiteral("session_info.events")));
    QNetworkAccessManager network;
    const QString token = server.loginToken(QStringLiteral("teacher"), kPassword);
    for (const QString &file : tree) {
        // Each segment is encoded by itself, so the slashes stay separators while the "#" in
        // stream and object names is escaped. Left as it is, a "#" would start the fragment and
        // cut off the rest of the path.
        QByteArray path = kOnline.toUtf8() + QUrl::toPercentEncoding(kRunning);
        for (const QString &segment : file.split(QLatin1Char('/')))
            path += '/' + QUrl::toPercentEncoding(segment);
        QNetworkRequest request(
            QUrl::fromEncoded("https://127.0.0.1:" + QByteArray::number(server.httpsPort()) + path));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // The server's certificate comes from its own CA, which the system does not know, so the
        // request would fail without this.
        tls.addCaCertificates(server.caFile());
        request.setSslConfiguration(tls);
        request.setRawHeader("Cookie", "quilo_session=" + token.toLatin1());
        QNetworkReply *reply = network.get(request);
        QSignalSpy done(reply, &QNetworkReply::finished);
        // The reply is asked first, because a signal sent before the spy was there would never be
        // seen by it.
        QVERIFY(reply->isFinished() || done.wait(kWaitMs));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(reply->readAll(), recording::readFile(folder + QLatin1Char('/') + file));
        reply->deleteLater();
    }

    // The saved-session package holds the tree, as the zip tools read it.
    server.stop();
    QTemporaryDir out;
    const QString package = out.filePath(QStringLiteral("class.ozo"));
    const Run exported = exportSession(server, kRunning, package);
    QVERIFY2(exported.exitCode == 0, exported.err.constData());
    const Run listing = run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), package});
    QCOMPARE(listing.exitCode, 0);
    // The listing has one name a line. Both lists are sorted before the comparison, and since the
    // tree holds files only, an entry for a mere folder would make it fail too.
    QStringList entries = QString::fromUtf8(listing.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    entries.sort();
    QCOMPARE(entries, tree);
    QCOMPARE(run(QStringLiteral("unzip"), {QStringLiteral("-tq"), package}).exitCode, 0);
    const QString mediaEntry = QStringLiteral("media/") + stream + QStringLiteral(".flv");
    // With -p unzip writes the unpacked entry to its standard output and nothing else, so the
    // bytes can be compared directly.
    QCOMPARE(run(QStringLiteral("unzip"), {QStringLiteral("-p"), package, mediaEntry}).out,
             recording::readFile(folder + QLatin1Char('/') + mediaEntry));
    QCOMPARE(run(QStringLiteral("unzip"), {QStringLiteral("-p"), package, QStringLiteral("session_info.events")}).out,
             recording::readFile(folder + QStringLiteral("/session_info.events")));
}

// Each row gives the session name, the package file name and a piece of the error text. The text
// matters, because a refusal for some other reason would also give a non-zero exit code.
void tst_ServerRecording::exportRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("why");
    QTest::newRow("climbing name") << QStringLiteral("../../x") << QStringLiteral("p.ozo")
                                   << QStringLiteral("not a session name");
    QTest::newRow("name with a slash") << QStringLiteral("a/b") << QStringLiteral("p.ozo")
                                       << QStringLiteral("not a session name");
    QTest::newRow("parent") << QStringLiteral("..") << QStringLiteral("p.ozo") << QStringLiteral("not a session name");
    QTest::newRow("no recording") << QStringLiteral("NOPE_1_1") << QStringLiteral("p.ozo")
                                  << QStringLiteral("no recording");
    QTest::newRow("still running") << kRunning << QStringLiteral("p.ozo") << QStringLiteral("not finished");
    QTest::newRow("a link out of the recordings") << kFinished << QStringLiteral("p.ozo") << QStringLiteral("outside");
    // The session is still running as well, so this row passes only if the message speaks of the
    // file name.
    QTest::newRow("not a package name") << kRunning << QStringLiteral("p.zip") << QStringLiteral(".ozo");
}

// All rows share one setting: a running class with a recording begun, and a link under the
// finished session's name that leads out of the recordings folder. Each export must fail with its
// own message and write nothing.
void tst_ServerRecording::exportRefuses()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(QString, why);
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    FakeClassClient teacher;
    QVERIFY(join(teacher, server, QStringLiteral("teacher"))); // the class records from here on
    const QString recordings = server.dataDir() + QStringLiteral("/recordings/");
    // Once this file exists the running session has a recording folder. Without the wait the
    // "still running" row could be refused for having no recording at all.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recordings + kRunning + QStringLiteral("/events/") +
                                           object(QStringLiteral("attendance")) + QStringLiteral(".events")),
                             kWaitMs);
    QTemporaryDir outside;
    // The link's target gets a session info file, so it looks like a finished recording and has to
    // be refused for where it lies.
    QFile info(outside.filePath(QStringLiteral("session_info.events")));
    QVERIFY(info.open(QIODevice::WriteOnly));
    info.close();
    QVERIFY(QFile::link(outside.path(), recordings + kFinished));

    QTemporaryDir out;
    const Run r = exportSession(server, name, out.filePath(file));
    QVERIFY(r.exitCode != 0);
    QVERIFY2(QString::fromUtf8(r.err).contains(why), r.err.constData());
    // Hidden entries are listed as well, so a temporary file left behind by a failed export would
    // be noticed.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// Checks the recording in the source tree first, then that a server started with its default seed
// has the same files in its data folder and serves them.
void tst_ServerRecording::demoSeedShipsTheRecordingOfItsFinishedSession()
{
    const QString session = QStringLiteral("PHY101_1_1402-07-01-10-00");
    // cleanPath resolves the ".." steps, which start from the test data folder.
    const QString shipped =
        QDir::cleanPath(QStringLiteral(OZO_TEST_DATA_DIR "/../../../server/seed/recordings/") + session);
    QVERIFY(QFile::exists(shipped + QStringLiteral("/session_info.events")));

    // The shipped recording is whole: its info names it, its files decode in order, the stream it
    // announces is there.
    QVariantList values;
    QVERIFY(ozo::amf::decodeAmf0(recording::readFile(shipped + QStringLiteral("/session_info.events")), &values));
    const QVariantMap info = values.value(0).toMap();
    QCOMPARE(info.value(QStringLiteral("courseCode")).toString() + QLatin1Char('_') +
                 QString::number(info.value(QStringLiteral("groupNo")).toInt()) + QLatin1Char('_') +
                 info.value(QStringLiteral("dateTime")).toString(),
             session);
    QStringList streams;
    for (const QString &file : filesBelow(shipped + QStringLiteral("/events"))) {
        QVERIFY2(file.startsWith(session + QLatin1Char('_')), qPrintable(file));
        bool ok = false;
        const QList<Record> records =
            recording::records(recording::readFile(shipped + QStringLiteral("/events/") + file), &ok);
        QVERIFY2(ok && !records.isEmpty(), qPrintable(file));
        for (qsizetype i = 0; i < records.size(); ++i) {
            QVERIFY(records.at(i).timeStamp >= (i ? records.at(i - 1).timeStamp : 0.0));
            QVERIFY(records.at(i).timeStamp <= info.value(QStringLiteral("totalTime")).toDouble());
            // Collects the announcements of streams. The value "null" marks a stream's end and
            // names no media file.
            if (records.at(i).key.startsWith(QLatin1String("user_stream#")) &&
                records.at(i).value.toString() != QLatin1String("null"))
                streams.append(records.at(i).value.toString());
        }
    }
    QCOMPARE(streams.size(), 1);
    QVERIFY(QFile::exists(shipped + QStringLiteral("/media/") + streams.first() + QStringLiteral(".flv")));

    // The demo's server puts it in place and serves it at the session's online address.
    LocalClassServer server;
    // Started without --seed, and the login below gives no password either: both are left to the
    // defaults, unlike in the other tests.
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    const QStringList tree = filesBelow(shipped);
    // There is no waiting here, so the files must be in place by the time start() returns.
    QCOMPARE(filesBelow(server.dataDir() + QStringLiteral("/recordings/") + session), tree);
    QNetworkAccessManager network;
    const QString token = server.loginToken(QStringLiteral("teacher"));
    for (const QString &file :
         {QStringLiteral("session_info.events"), QStringLiteral("media/") + streams.first() + QStringLiteral(".flv")}) {
        // The session name holds only letters, digits, "-" and "_", so it needs no encoding; the
        // stream's file name below does, because of its "#".
        QByteArray path = "/Quilo/repo/classes/PHY101_1/playback/online/" + session.toUtf8();
        for (const QString &segment : file.split(QLatin1Char('/')))
            path += '/' + QUrl::toPercentEncoding(segment);
        QNetworkRequest request(QUrl::fromEncoded("http://127.0.0.1:" + QByteArray::number(server.httpPort()) + path));
        request.setRawHeader("Cookie", "quilo_session=" + token.toLatin1());
        QNetworkReply *reply = network.get(request);
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(reply->isFinished() || done.wait(kWaitMs));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(reply->readAll(), recording::readFile(shipped + QLatin1Char('/') + file));
        reply->deleteLater();
    }
}

// Runs with a QCoreApplication, so no display is needed; its event loop is what moves the sockets
// while the tests wait.
QTEST_GUILESS_MAIN(tst_ServerRecording)
#include "tst_ServerRecording.moc"
