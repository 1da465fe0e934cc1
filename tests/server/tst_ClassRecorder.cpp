// The class server's recordings in process: the store's accepted changes go to the event files
// with their time stamps, removals and objects that go as null values, what the objects held
// before the recording started, the session info and the documents at the end, a recording that
// goes on after a restart, and the time 0 of a recorded stream.
#include "RecordingFiles.h"

#include "server/storage/ClassRecorder.h"
#include "server/storage/SessionStreamRecorder.h"
#include "server/storage/SharedObjectStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ozo::server;
using ozo::rtmp::SharedObjectEvent;
using ozo::rtmp::SharedObjectMessage;
using recording::Record;

namespace {

// Equals the course code, group and date of info() joined by underscores, as
// finishWritesSessionInfoAndDocuments checks field by field. Change one and the other has to
// follow.
const QString kSession = QStringLiteral("MTH201_3_1402-07-08-08-00");

// The area "note" gives MTH201_3_1402-07-08-08-00_note. recordsOf() uses the same full name as the
// base name of the event file.
QString object(const QString &area)
{
    return kSession + QLatin1Char('_') + area;
}

// The values are positional, so their order has to match the struct. The last one is a path below
// the content folder, where the document test puts its slides.
ClassRecorder::SessionInfo info()
{
    return {QStringLiteral("MTH201"), QStringLiteral("Calculus 2"), 3, QStringLiteral("1402-07-08-08-00"),
            QStringLiteral("/classes/MTH201_3")};
}

// Fields not set here keep their defaults. The id matters beyond the message itself: leaveAll()
// finds the member by it.
SharedObjectClient member(SharedObjectClient::MemberId id, const QString &user, bool teacher = false)
{
    SharedObjectClient c;
    c.memberId = id;
    c.username = user;
    c.sessionTeacher = teacher;
    return c;
}

// Objects are persistent unless a test says otherwise. Passing false makes one that goes away with
// its last member, as the pointer test needs.
SharedObjectMessage message(const QString &name, QList<SharedObjectEvent> events, bool persistent = true)
{
    SharedObjectMessage m;
    m.name = name;
    m.persistent = persistent;
    m.events = std::move(events);
    return m;
}

// The tests send this ahead of a client's first change to an object, in the same message. Later
// messages from the same client leave it out, since it is still a member.
SharedObjectEvent use()
{
    SharedObjectEvent e;
    e.type = SharedObjectEvent::Use;
    return e;
}

SharedObjectEvent change(const QString &key, const QVariant &value)
{
    return SharedObjectEvent::change(SharedObjectEvent::RequestChange, key, value);
}

// Carries an invalid QVariant in place of a value. An accepted removal is expected in the event
// file as a null value.
SharedObjectEvent removal(const QString &key)
{
    return SharedObjectEvent::change(SharedObjectEvent::RequestRemove, key, {});
}

/// key=value pairs of a record list, for comparing; a null value reads "key=null".
QStringList written(const QList<Record> &records)
{
    QStringList out;
    for (const Record &r : records) {
        const QVariant &v = r.value;
        // Validity is tested first because toString() on an invalid variant is an empty string,
        // which could not be told from a real empty one. A map shows just its keys, which
        // QVariantMap keeps sorted, so the text is stable: {username}.
        const QString text = !v.isValid() ? QStringLiteral("null")
                             : v.typeId() == QMetaType::QVariantMap
                                 ? QStringLiteral("{%1}").arg(v.toMap().keys().join(QLatin1Char(',')))
                                 : v.toString();
        out.append(r.key + QLatin1Char('=') + text);
    }
    return out;
}

bool nonDecreasing(const QList<Record> &records)
{
    // Starts at the second record, so empty and one-record lists pass. Equal stamps pass too, as
    // several changes can fall in the same millisecond.
    for (qsizetype i = 1; i < records.size(); ++i) {
        if (records.at(i).timeStamp < records.at(i - 1).timeStamp)
            return false;
    }
    return true;
}

/// One class session's store and recorder on a folder of their own.
struct Fixture
{
    explicit Fixture(const QString &folder)
        : recorder(folder, store, [](const QString &s) {
              // Stands in for the server's lookup of sessions and knows just kSession; an empty
              // optional means the session is unknown and is not to be recorded.
              return s == kSession ? std::optional<ClassRecorder::SessionInfo>(info()) : std::nullopt;
          })
    {
        // From here on the store reports its changes to the recorder. The tests drive the store
        // and then look at the files, without handing changes to the recorder themselves.
        store.setObserver(&recorder);
    }
    // Reads from disk, so changes still waiting to be written do not show; call flush() first or
    // poll. A file that does not exist yet gives an empty list, which is what lets QTRY_COMPARE
    // wait for it.
    QList<Record> recordsOf(const QString &name) const
    {
        return recording::records(recording::readFile(
            QDir(recorder.recordingsFolder())
                .filePath(kSession + QStringLiteral("/events/") + name + QStringLiteral(".events"))));
    }
    // Declared ahead of the recorder, which is constructed with it: members are built in this
    // order and destroyed in reverse, so the store outlives its observer.
    SharedObjectStore store;
    ClassRecorder recorder;
};

} // namespace

// QtTest runs each private slot and feeds it the rows of the slot with the same name plus _data.
// Tests share no state, as each makes its own temporary folder. All but the last drive a store and
// read the event files; the last drives a SessionStreamRecorder directly with a clock set by hand.
class tst_ClassRecorder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordsEveryAcceptedChange();
    void objectThatGoesRecordsItsSlotsRemoved_data();
    void objectThatGoesRecordsItsSlotsRemoved();
    void freshRecordingStartsFromWhatTheObjectsHold_data();
    void freshRecordingStartsFromWhatTheObjectsHold();
    void finishWritesSessionInfoAndDocuments();
    void goesOnAfterARestart_data();
    void goesOnAfterARestart();
    void recordsOnlyKnownSessionsUnderSafeNames_data();
    void recordsOnlyKnownSessionsUnderSafeNames();
    void streamTimeZeroIsItsAnnouncement_data();
    void streamTimeZeroIsItsAnnouncement();
};

// Mixes accepted and refused changes over four objects, then compares each file with the accepted
// ones alone, in the order they were made.
void tst_ClassRecorder::recordsEveryAcceptedChange()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    const SharedObjectClient teacher = member(1, QStringLiteral("teacher"), true);
    const SharedObjectClient student = member(2, QStringLiteral("student1"));

    // Written by the server itself, with no client involved. It is the one record expected for
    // attendance, since the student's own attempt further down is refused.
    f.store.serverWrite(kSession, object(QStringLiteral("attendance")), QStringLiteral("user_info#teacher"),
                        QVariantMap{{QStringLiteral("username"), QStringLiteral("teacher")}});
    f.store.handle(kSession, teacher,
                   message(object(QStringLiteral("global")), {use(), change(QStringLiteral("owner#teacher"), true)}));
    f.store.handle(kSession, teacher,
                   message(object(QStringLiteral("note")),
                           {use(), change(QStringLiteral("note_changed#"), QStringLiteral("<p>a</p>"))}));
    // Joining changes no slot, so this message must leave no record in the note file.
    f.store.handle(kSession, student, message(object(QStringLiteral("note")), {use()}));
    // Refused: only a host hands out grants, only the server writes a participant's record.
    f.store.handle(kSession, student,
                   message(object(QStringLiteral("note")), {change(QStringLiteral("@GRANT#student1"), true)}));
    f.store.handle(
        kSession, student,
        message(object(QStringLiteral("attendance")), {use(), change(QStringLiteral("user_info#student1"), 1)}));
    // Has to come before the student's edit below: the file is expected to hold the grant first
    // and then the edit "<p>b</p>".
    f.store.handle(kSession, teacher,
                   message(object(QStringLiteral("note")), {change(QStringLiteral("@GRANT#student1"), true)}));
    f.store.handle(
        kSession, student,
        message(object(QStringLiteral("note")), {change(QStringLiteral("note_changed#"), QStringLiteral("<p>b</p>"))}));
    // One removal hits a slot that exists, the other one that does not. Just the first is a
    // change, so the note file ends at four records: two edits, the grant and one null.
    f.store.handle(kSession, teacher,
                   message(object(QStringLiteral("note")),
                           {removal(QStringLiteral("note_changed#")), removal(QStringLiteral("missing#"))}));
    // The Persian text checks that non-Latin strings come back unchanged from the encoded file.
    f.store.serverWrite(kSession, object(QStringLiteral("chat")), QStringLiteral("message#0"),
                        QVariantMap{{QStringLiteral("fromUser"), QStringLiteral("student1")},
                                    {QStringLiteral("message"), QStringLiteral("سلام")}});

    // Written a few milliseconds later, in one go.
    QTRY_COMPARE(f.recordsOf(object(QStringLiteral("note"))).size(), 4);
    const QList<Record> note = f.recordsOf(object(QStringLiteral("note")));
    QCOMPARE(written(note),
             (QStringList{QStringLiteral("note_changed#=<p>a</p>"), QStringLiteral("@GRANT#student1=true"),
                          QStringLiteral("note_changed#=<p>b</p>"), QStringLiteral("note_changed#=null")}));
    // written() shows "null" for a null value and for a missing value field alike, so this
    // separately checks that the removal's record does carry the field.
    QVERIFY(note.last().hasValue);
    QVERIFY(nonDecreasing(note));
    QCOMPARE(written(f.recordsOf(object(QStringLiteral("global")))), QStringList{QStringLiteral("owner#teacher=true")});
    QCOMPARE(written(f.recordsOf(object(QStringLiteral("attendance")))),
             QStringList{QStringLiteral("user_info#teacher={username}")});
    const QList<Record> chat = f.recordsOf(object(QStringLiteral("chat")));
    QCOMPARE(chat.size(), 1);
    QCOMPARE(chat.first().value.toMap().value(QStringLiteral("message")).toString(), QStringLiteral("سلام"));
    // The session is still running here, so positionMs() gives the current time of the recording,
    // an upper bound for the stamps already written.
    for (const QString &area :
         {QStringLiteral("attendance"), QStringLiteral("global"), QStringLiteral("note"), QStringLiteral("chat")}) {
        for (const Record &r : f.recordsOf(object(area)))
            QVERIFY(r.timeStamp >= 0 && r.timeStamp <= f.recorder.positionMs(kSession));
    }
}

// Two ways for a non-persistent object to go. Both must leave the same records, so the expected
// list does not depend on the row.
void tst_ClassRecorder::objectThatGoesRecordsItsSlotsRemoved_data()
{
    QTest::addColumn<bool>("wholeSession");
    QTest::newRow("its last member leaves") << false;
    QTest::newRow("the session's last connection ends") << true;
}

void tst_ClassRecorder::objectThatGoesRecordsItsSlotsRemoved()
{
    QFETCH(bool, wholeSession);
    QTemporaryDir dir;
    Fixture f(dir.path());
    const SharedObjectClient teacher = member(1, QStringLiteral("teacher"), true);
    f.store.handle(kSession, teacher,
                   message(object(QStringLiteral("global")), {use(), change(QStringLiteral("owner#teacher"), true)}));
    // This object is sent with persistent set to false, unlike "global" above, which serves as the
    // control that has to survive.
    const QString pointer = object(QStringLiteral("pointer"));
    f.store.handle(
        kSession, teacher,
        message(pointer,
                {use(), change(QStringLiteral("@pointer_location#"), QVariantMap{{QStringLiteral("x"), 1.0}}),
                 change(QStringLiteral("@pointer_visibility#"), true)},
                false));
    // dropTransient() works by session and leaveAll() by member. The teacher is the pointer's sole
    // member, so leaving empties the object.
    if (wholeSession)
        f.store.dropTransient(kSession);
    else
        f.store.leaveAll(teacher.memberId);
    // Makes sure the object really went, so that the nulls expected below stem from its going.
    QVERIFY(!f.store.find(pointer));
    // Writes what is pending right away, so the file can be read without polling.
    f.recorder.flush();
    // A replay ends with the pointer gone, as someone joining afterwards finds it.
    QCOMPARE(written(f.recordsOf(pointer)),
             (QStringList{QStringLiteral("@pointer_location#={x}"), QStringLiteral("@pointer_visibility#=true"),
                          QStringLiteral("@pointer_location#=null"), QStringLiteral("@pointer_visibility#=null")}));
    // Persistent objects stay, and record nothing.
    QCOMPARE(f.recordsOf(object(QStringLiteral("global"))).size(), 1);
}

// Both rows start from a#=1 and b#=2. Writing c#=9 gives a#=1, b#=2, c#=9. Writing a#=9 gives
// b#=2, a#=9: the old value of the slot being written is left out, and a replay still ends with
// what the object holds.
void tst_ClassRecorder::freshRecordingStartsFromWhatTheObjectsHold_data()
{
    QTest::addColumn<QString>("writtenKey");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("a new slot") << QStringLiteral("c#")
                                << QStringList{QStringLiteral("a#=1"), QStringLiteral("b#=2"), QStringLiteral("c#=9")};
    QTest::newRow("a slot it held") << QStringLiteral("a#")
                                    << QStringList{QStringLiteral("b#=2"), QStringLiteral("a#=9")};
}

void tst_ClassRecorder::freshRecordingStartsFromWhatTheObjectsHold()
{
    QFETCH(QString, writtenKey);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    Fixture f(dir.path());
    StoredSharedObject restored;
    restored.name = object(QStringLiteral("presenter"));
    restored.session = kSession;
    restored.set(QStringLiteral("a#"), 1.0);
    restored.set(QStringLiteral("b#"), 2.0);
    f.store.restore(restored); // from storage: no change, nothing recorded yet
    // A position of -1 means that no recording is running for the session. Restoring must not
    // start one.
    QCOMPARE(f.recorder.positionMs(kSession), -1);

    // The first real change starts the recording, and the slots held until then are expected ahead
    // of it in the file.
    f.store.serverWrite(kSession, restored.name, writtenKey, 9.0);
    f.recorder.flush();
    const QList<Record> records = f.recordsOf(restored.name);
    QCOMPARE(written(records), expected);
    // The held state is stamped 0, so a replay shows it from the very start.
    QCOMPARE(records.first().timeStamp, 0.0);
}

// Sets up one ordinary slide, a dot file and a link that leads out of the content folder, and
// expects the slide alone to be copied into the recording.
void tst_ClassRecorder::finishWritesSessionInfoAndDocuments()
{
    QTemporaryDir dir;
    const QString content = dir.filePath(QStringLiteral("repo"));
    // Made of the content folder, the path from info() and converted_simple. The copy is expected
    // in converted_simple inside the session's recording folder, with the Persian folder name
    // kept.
    const QString slides = content + QStringLiteral("/classes/MTH201_3/converted_simple/درس");
    QVERIFY(QDir().mkpath(slides));
    QFile slide(slides + QStringLiteral("/slide-1.png"));
    QVERIFY(slide.open(QIODevice::WriteOnly));
    slide.write("PNG one");
    slide.close();
    QFile hidden(slides + QStringLiteral("/.partial"));
    QVERIFY(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    QFile secret(dir.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("outside");
    secret.close();
    // The link has an ordinary slide name, so its absence from the copy comes from its being a
    // link and not from its name.
    QVERIFY(QFile::link(secret.fileName(), slides + QStringLiteral("/slide-2.png")));

    Fixture f(dir.filePath(QStringLiteral("recordings")));
    // Has to be set before finish(), after which the documents are expected in the recording.
    f.recorder.setContentFolder(content);
    f.store.serverWrite(kSession, object(QStringLiteral("media")), QStringLiteral("owner#"), QStringLiteral("teacher"));
    f.recorder.finish(kSession);
    QCOMPARE(f.recorder.positionMs(kSession), -1);

    const QString folder = dir.filePath(QStringLiteral("recordings/") + kSession);
    QVariantList values;
    // Decodes the whole file as plain AMF0; it has to hold exactly one value, the map of fields.
    QVERIFY(ozo::amf::decodeAmf0(recording::readFile(folder + QStringLiteral("/session_info.events")), &values));
    QCOMPARE(values.size(), 1);
    QVariantMap infoFields = values.first().toMap();
    // The total time differs from run to run, so it is checked for range and taken out; the
    // remaining fields can then be compared exactly.
    QVERIFY(infoFields.value(QStringLiteral("totalTime")).toDouble() >= 0);
    infoFields.remove(QStringLiteral("totalTime"));
    // The group is the integer 3 in info() but 3.0 here, because AMF0 has a single number type, a
    // double.
    QCOMPARE(infoFields, (QVariantMap{{QStringLiteral("groupNo"), 3.0},
                                      {QStringLiteral("dateTime"), QStringLiteral("1402-07-08-08-00")},
                                      {QStringLiteral("courseName"), QStringLiteral("Calculus 2")},
                                      {QStringLiteral("courseCode"), QStringLiteral("MTH201")}}));
    // The four fields name the session whose event files the recording holds.
    QCOMPARE(infoFields.value(QStringLiteral("courseCode")).toString() + QLatin1Char('_') +
                 QString::number(infoFields.value(QStringLiteral("groupNo")).toInt()) + QLatin1Char('_') +
                 infoFields.value(QStringLiteral("dateTime")).toString(),
             kSession);
    QCOMPARE(recording::readFile(folder + QStringLiteral("/converted_simple/درس/slide-1.png")), QByteArray("PNG one"));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/converted_simple/درس/slide-2.png")));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/converted_simple/درس/.partial")));

    // Nothing of a finished class is recorded any more.
    f.store.serverWrite(kSession, object(QStringLiteral("media")), QStringLiteral("owner#"),
                        QStringLiteral("student1"));
    // Pushes out anything still pending, so the count of one below would reveal a late record.
    f.recorder.flush();
    QCOMPARE(f.recordsOf(object(QStringLiteral("media"))).size(), 1);
}

void tst_ClassRecorder::goesOnAfterARestart_data()
{
    // What the first run left of its session info: a stop writes it; a kill leaves none, or the
    // one of a still earlier stop.
    QTest::addColumn<QString>("sessionInfo");
    // The words are keys for the test body: "kept" leaves the file as stop() wrote it, "none"
    // removes it, "older" overwrites it with one whose total time is 1.
    QTest::newRow("stopped") << QStringLiteral("kept");
    QTest::newRow("killed before its first stop") << QStringLiteral("none");
    QTest::newRow("killed after an earlier stop") << QStringLiteral("older");
}

// Runs two recorders one after the other on the same folder. The second must append to the first
// one's event file and continue its time, whatever the session info says.
void tst_ClassRecorder::goesOnAfterARestart()
{
    QFETCH(QString, sessionInfo);
    QTemporaryDir dir;
    const QString media = object(QStringLiteral("media"));
    const QString infoFile = dir.filePath(kSession + QStringLiteral("/session_info.events"));
    double firstTotal = 0;
    double lastStamp = 0;
    {
        // The enclosing block ends the first fixture's life before the second one opens the same
        // folder, as a restart would.
        Fixture first(dir.path());
        first.store.serverWrite(kSession, media, QStringLiteral("owner#"), QStringLiteral("teacher"));
        // The wait matters for the "older" row, whose total time is 1: with a last stamp of at
        // least 3, continuing from that total alone could put new records before old ones.
        QTRY_VERIFY(first.recorder.positionMs(kSession) > 2); // some time passes in the first run
        first.store.serverWrite(kSession, media, QStringLiteral("owner#"), QStringLiteral("student1"));
        // Ends the run in the orderly way: the records are on disk and the session info is
        // written, with a total time not below the last stamp.
        first.recorder.stop();
        QVariantList values;
        QVERIFY(ozo::amf::decodeAmf0(recording::readFile(infoFile), &values));
        firstTotal = values.value(0).toMap().value(QStringLiteral("totalTime")).toDouble();
        lastStamp = first.recordsOf(media).last().timeStamp;
        QVERIFY(lastStamp > 2 && firstTotal >= lastStamp);
    }
    if (sessionInfo == QLatin1String("none")) {
        QVERIFY(QFile::remove(infoFile));
    } else if (sessionInfo == QLatin1String("older")) {
        QFile older(infoFile);
        QVERIFY(older.open(QIODevice::WriteOnly | QIODevice::Truncate));
        older.write(ClassRecorder::sessionInfo(info(), 1));
    }
    Fixture second(dir.path());
    // Repeats what the first run last recorded, as the server's storage would give it back.
    // Starting the file afresh or writing this state again would show up as an extra owner#
    // record.
    StoredSharedObject restored;
    restored.name = media;
    restored.session = kSession;
    restored.set(QStringLiteral("owner#"), QStringLiteral("student1"));
    second.store.restore(restored);
    second.store.serverWrite(kSession, media, QStringLiteral("@grant#student1"), QStringLiteral("audio_only"));
    second.recorder.flush();
    // The first run's records stay; the restored state is not recorded again; time goes on.
    const QList<Record> records = second.recordsOf(media);
    QCOMPARE(written(records), (QStringList{QStringLiteral("owner#=teacher"), QStringLiteral("owner#=student1"),
                                            QStringLiteral("@grant#student1=audio_only")}));
    // With the session info kept, time continues from its total. Otherwise the last stamp in the
    // event file is the least the new record may have.
    QVERIFY(records.last().timeStamp >= (sessionInfo == QLatin1String("kept") ? firstTotal : lastStamp));
    QVERIFY(nonDecreasing(records));
}

// The '#' and the non-Latin letters have to stay allowed, since stream and class names contain
// them. Separators, control characters, a leading dot and an empty name are refused.
void tst_ClassRecorder::recordsOnlyKnownSessionsUnderSafeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("session name") << kSession << true;
    QTest::newRow("stream name") << QStringLiteral("video#%1#teacher#12").arg(kSession) << true;
    QTest::newRow("persian") << QStringLiteral("درس_۱") << true;
    QTest::newRow("parent") << QStringLiteral("..") << false;
    QTest::newRow("hidden") << QStringLiteral(".x") << false;
    QTest::newRow("slash") << QStringLiteral("a/b") << false;
    QTest::newRow("climbs") << QStringLiteral("../../etc") << false;
    QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
    QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << false;
    QTest::newRow("newline") << QStringLiteral("a\nb") << false;
    QTest::newRow("empty") << QString() << false;
}

// Checks the name rule by itself first, then its effect on disk by writing to a store under that
// session name.
void tst_ClassRecorder::recordsOnlyKnownSessionsUnderSafeNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(ClassRecorder::isSafeName(name), safe);

    // A session the lookup vouches for is recorded only when its name is safe; others never.
    QTemporaryDir dir;
    // Two levels deep on purpose: "../../etc" taken from here would land in the temporary folder
    // itself, where the second listing below would find it.
    const QString recordings = dir.filePath(QStringLiteral("in/recordings"));
    SharedObjectStore store;
    // This lookup accepts whatever session it is asked for, leaving the name as the sole reason to
    // refuse.
    ClassRecorder recorder(recordings, store,
                           [](const QString &) { return std::optional<ClassRecorder::SessionInfo>(info()); });
    store.setObserver(&recorder);
    store.serverWrite(name, name + QStringLiteral("_media"), QStringLiteral("owner#"), QStringLiteral("teacher"));
    recorder.stop();
    // Hidden entries are listed too, otherwise a folder made for ".x" would go unnoticed.
    QCOMPARE(QDir(recordings).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), safe ? 1 : 0);
    // For a refused name not even the parent folder "in" may appear, so the recorder must not
    // create its folder ahead of need.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             safe ? QStringList{QStringLiteral("in")} : QStringList{});

    // The opposite case: the name is a harmless one, but the lookup knows no session, so nothing
    // may be written for it.
    SharedObjectStore other;
    ClassRecorder unknown(recordings, other,
                          [](const QString &) { return std::optional<ClassRecorder::SessionInfo>(); });
    other.setObserver(&unknown);
    other.serverWrite(QStringLiteral("ZZZ_1_1"), QStringLiteral("ZZZ_1_1_media"), QStringLiteral("owner#"),
                      QStringLiteral("teacher"));
    unknown.stop();
    QVERIFY(!QFileInfo::exists(QDir(recordings).filePath(QStringLiteral("ZZZ_1_1"))));
}

void tst_ClassRecorder::streamTimeZeroIsItsAnnouncement_data()
{
    // A script of steps: "t=N" moves the recording's clock, "ann" announces the stream then,
    // "new" makes the recorder, "end" finishes it; a letter and a publisher timestamp send a
    // message: M metadata, H video header, K keyframe, P other video, A audio. The tags come back
    // as letter, publisher timestamp, ":" and the time in the file.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("tags");
    // The media starts at 200, 50 after the announcement at 150, so publisher time 0 becomes 50
    // and 40 becomes 90.
    QTest::newRow("announced before its media") << "t=100 new t=150 ann t=200 H0 K0 P40 A40 end"
                                                << "H0:50 K0:50 P40:90 A40:90";
    // Publisher time 0 falls at clock 100, so the announcement at 300 is publisher time 200: 400
    // becomes 200 and 410 becomes 210. Of what came earlier, the metadata, the header and the
    // video from the latest keyframe, K80, are kept at 0, so that a player can decode from the
    // start; the older video and the audio are dropped.
    QTest::newRow("media before its announcement") << "t=100 new M0 H0 K0 A20 P40 K80 P120 A100 t=300 ann P400 A410 end"
                                                   << "M0:0 H0:0 K80:0 P120:0 P400:200 A410:210";
    // The announcement at 120 is publisher time 20, so P40 lands at 20, while the header and the
    // keyframe before it are held at 0. Finishing must write out what was still waiting.
    QTest::newRow("announced while it waits, ends at once") << "t=100 new H0 K0 P40 t=120 ann end"
                                                            << "H0:0 K0:0 P40:20";
    // With no announcement the first message becomes time 0 and nothing is dropped, here over more
    // than ten seconds of media.
    QTest::newRow("never announced, waits its bound") << "t=100 new K0 P5000 P10001 P10040 end"
                                                      << "K0:0 P5000:5000 P10001:10001 P10040:10040";
    QTest::newRow("ends before its announcement") << "t=100 new K0 P40 end"
                                                  << "K0:0 P40:40";
    // A clock of -1 means no session recording is running; times then count from the first
    // message, 500, so 540 becomes 40.
    QTest::newRow("outside a recorded session") << "t=-1 new K500 P540 end"
                                                << "K500:0 P540:40";
    // The announcement at 50 is older than the recorder made at 100, so the lookup in the test
    // body withholds it and the stream is timed as if never announced.
    QTest::newRow("an earlier publish's announcement is not its own") << "t=50 ann t=100 new K0 P40 end"
                                                                      << "K0:0 P40:40";
    // When the publisher falls back from 1000 to 0, the time in the file must not. Both later tags
    // are held at 1000; the second does not move on to 1040.
    QTest::newRow("publisher restarts its clock") << "t=0 new ann K0 P1000 K0 P40 end"
                                                  << "K0:0 P1000:1000 K0:1000 P40:1000";
}

// Plays the script step by step, then turns the finished file back into the same notation. A
// script has to contain "new" before its first message or "end", as there is no recorder until
// then.
void tst_ClassRecorder::streamTimeZeroIsItsAnnouncement()
{
    QFETCH(QString, script);
    QFETCH(QString, tags);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("media/video#s#teacher#1.flv"));
    // The clock and the announcement are plain variables that the recorder reads through its
    // callbacks. They are declared before the recorder, so they outlive it.
    qint64 position = -1;
    std::optional<qint64> announced;
    std::unique_ptr<SessionStreamRecorder> recorder;
    // The leading bytes mark the kind of message, and the publisher timestamp follows as decimal
    // digits. A tag read back therefore still tells when it was sent, whatever time the file gives
    // it.
    const auto payload = [](char letter, quint32 ts) {
        QByteArray p;
        switch (letter) {
        case 'H':
            p = QByteArray("\x17\x00", 2);
            break;
        case 'K':
            p = QByteArray("\x17\x01", 2);
            break;
        case 'P':
            p = QByteArray("\x27\x01", 2);
            break;
        default:
            p = QByteArray("\xb2", 1);
            break;
        }
        return p + QByteArray::number(ts);
    };
    for (const QString &step : script.split(QLatin1Char(' '))) {
        if (step.startsWith(QLatin1String("t="))) {
            position = step.mid(2).toLongLong();
        } else if (step == QLatin1String("ann")) {
            announced = position;
        } else if (step == QLatin1String("new")) {
            // Both callbacks capture by reference, so later "t=" and "ann" steps take effect on a
            // recorder already made. The second one answers just with an announcement made at or
            // after the time asked for.
            recorder = std::make_unique<SessionStreamRecorder>(
                path, [&] { return position; },
                [&](qint64 since) { return announced && *announced >= since ? announced : std::nullopt; });
            QVERIFY(recorder->isOpen());
        } else if (step == QLatin1String("end")) {
            recorder->finish();
        } else {
            const char letter = step.at(0).toLatin1();
            const quint32 ts = step.mid(1).toUInt();
            // Metadata has no raw payload to carry the digits, so its timestamp travels in the
            // field n and is read back from there.
            if (letter == 'M')
                recorder->data(ts, {QStringLiteral("onMetaData"), QVariantMap{{QStringLiteral("n"), double(ts)}}});
            else if (letter == 'A')
                recorder->audio(ts, payload(letter, ts));
            else
                recorder->video(ts, payload(letter, ts));
        }
    }
    bool ok = false;
    const QList<recording::Tag> written = recording::flvTags(recording::readFile(path), &ok);
    QVERIFY(ok);
    QStringList out;
    for (const recording::Tag &t : written) {
        QString letter;
        QByteArray number;
        // In FLV, tag type 18 is script data and 8 is audio; what remains is taken as video. The
        // script tag holds the name first and the map second, hence value(1).
        if (t.type == 18) {
            letter = QStringLiteral("M");
            QVariantList values;
            QVERIFY(ozo::amf::decodeAmf0(t.data, &values));
            number = QByteArray::number(values.value(1).toMap().value(QStringLiteral("n")).toInt());
        } else if (t.type == 8) {
            letter = QStringLiteral("A");
            // Skips the one marker byte that payload() puts before the digits of audio; video has
            // two.
            number = t.data.mid(1);
        } else {
            letter = t.data.startsWith(QByteArray("\x17\x00", 2))   ? QStringLiteral("H")
                     : t.data.startsWith(QByteArray("\x17\x01", 2)) ? QStringLiteral("K")
                                                                    : QStringLiteral("P");
            number = t.data.mid(2);
        }
        out.append(letter + QString::fromLatin1(number) + QLatin1Char(':') + QString::number(t.timestampMs));
    }
    // Compares the whole sequence, so a dropped, extra or reordered tag fails the row as surely as
    // a wrong time.
    QCOMPARE(out.join(QLatin1Char(' ')), tags);
}

// The QTRY_ waits run the event loop and so need an application object, but nothing here needs a
// GUI.
QTEST_GUILESS_MAIN(tst_ClassRecorder)
#include "tst_ClassRecorder.moc"
