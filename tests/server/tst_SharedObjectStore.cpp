// The shared-object store without sockets: what each member is sent for a use, a write, a refused
// write, a removal and a message, when objects go, and how stored objects are kept on disk.
#include "server/storage/SharedObjectPersistence.h"
#include "server/storage/SharedObjectStore.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace ozo::server;
using ozo::rtmp::SharedObjectEvent;
using ozo::rtmp::SharedObjectMessage;

namespace {

// Every object name in these tests starts with this id: soName("chat") gives
// "MTH201_3_1402-07-08-08-00_chat". The id has underscores of its own, so the area cannot be found
// by cutting a name at its first underscore.
const QString kSession = QStringLiteral("MTH201_3_1402-07-08-08-00");

QString soName(const QString &area)
{
    return kSession + QLatin1Char('_') + area;
}

// Holds the message by value, because the callback in Fixture is handed a reference and the tests
// look at the message long after that call has returned.
struct Delivery
{
    quint64 member;
    SharedObjectMessage message;
};

// A store with members that record what they were sent.
class Fixture
{
public:
    Fixture()
    {
        // The callback captures this, so a Fixture has to stay where it was built; a copy's store
        // would go on appending to the first one's list.
        store.setDeliver([this](quint64 m, const SharedObjectMessage &msg) { sent.append({m, msg}); });
    }

    // Only fills in a client's identity; the store hears of it when the client is first passed to
    // send, use or ensure. The teacher flag does not make a host: that takes an "owner#name" slot
    // in the global object, which the tests write separately.
    SharedObjectClient member(quint64 id, const QString &user, bool teacher = false)
    {
        SharedObjectClient c;
        c.memberId = id;
        c.username = user;
        c.sessionTeacher = teacher;
        return c;
    }

    // All events travel in one message through store.handle, the path a client's message takes.
    // The answers are in sent as soon as this returns, so a test can check right after the call
    // without an event loop.
    void send(const SharedObjectClient &from, const QString &area, QList<SharedObjectEvent> events,
              bool persistent = true)
    {
        SharedObjectMessage m;
        m.name = soName(area);
        m.persistent = persistent;
        m.events = std::move(events);
        store.handle(kSession, from, m);
    }

    // Joins the object, which a client has to do before its writes count. The store answers with a
    // first report, so tests that care only about later traffic clear sent after their uses.
    void use(const SharedObjectClient &from, const QString &area, bool persistent = true)
    {
        SharedObjectEvent e;
        e.type = SharedObjectEvent::Use;
        send(from, area, {e}, persistent);
    }

    // Sends RequestChange, the client's wish. What comes back is a different type: Success for the
    // writer, Change for the others, or a correction when the write is refused.
    void write(const SharedObjectClient &from, const QString &area, const QString &key, const QVariant &value)
    {
        send(from, area, {SharedObjectEvent::change(SharedObjectEvent::RequestChange, key, value)});
    }

    /// The events member was sent since the last take, in order.
    QList<SharedObjectEvent> take(quint64 member)
    {
        // Joins the events of several messages into one list, so message boundaries are lost here;
        // a test that counts messages has to look at sent before it takes.
        QList<SharedObjectEvent> out;
        // as_const keeps the loop from detaching the list, which a range-for over a non-const Qt
        // container may do.
        for (const Delivery &d : std::as_const(sent)) {
            if (d.member == member)
                out += d.message.events;
        }
        // Drops this member's deliveries only, so the others can still be taken and a second take
        // for the same member gives just what came in between. It has to follow the loop, which
        // reads the same entries.
        sent.removeIf([member](const Delivery &d) { return d.member == member; });
        return out;
    }

    SharedObjectStore store;
    QList<Delivery> sent;
};

// Builds the events a test expects and also some it sends, such as RequestRemove. Left out, the
// value is an invalid QVariant, which is how events without a value compare equal.
SharedObjectEvent ev(quint8 type, const QString &key = {}, const QVariant &value = {})
{
    return SharedObjectEvent::change(SharedObjectEvent::Type(type), key, value);
}

} // namespace

// Qt Test calls the private slots in the order of declaration, and runs a test once per row when a
// slot of the same name ending in _data exists. Each test builds its own Fixture, so none depends
// on what an earlier one left in a store.
class tst_SharedObjectStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstReportCarriesEverySlot();
    void acceptedWriteGoesToOthersAndSucceedsForTheWriter();
    void writeRules_data();
    void writeRules();
    void presenterOwnersWriteTabsWhileGranted();
    void noteGranteesEditTheNote();
    void progressIsReportedByItsUploader();
    void participantsLeaveRoomForTheHosts();
    void registrationsOfOneParticipantAreBounded();
    void deskshareOwnersNameTheStreamWhileGranted();
    void removal();
    void sendMessageIsRelayedToEveryMember();
    void lifetime_data();
    void lifetime();
    void storedObjectRoundTrip();
    void damagedStoredObjectsAreRefused_data();
    void damagedStoredObjectsAreRefused();
    void persistenceFolderSurvivesARestart();
    void journalKeepsWhatWasNotSavedYet_data();
    void journalKeepsWhatWasNotSavedYet();
    void chatCountsSurviveARestart_data();
    void chatCountsSurviveARestart();
    void slotOrderSurvivesManyRemovals();
    void boundsOfAnObject_data();
    void boundsOfAnObject();
    void objectsPerSessionAreBounded();
};

void tst_SharedObjectStore::firstReportCarriesEverySlot()
{
    Fixture f;
    const QVariantMap record{{QStringLiteral("username"), QStringLiteral("teacher")}};
    // serverWrite needs no member and makes the object on its first write. The third write repeats
    // the first key, so three writes leave two slots.
    f.store.serverWrite(kSession, soName(QStringLiteral("attendance")), QStringLiteral("user_info#teacher"), record);
    f.store.serverWrite(kSession, soName(QStringLiteral("attendance")), QStringLiteral("user_status#teacher"), 3.0);
    f.store.serverWrite(kSession, soName(QStringLiteral("attendance")), QStringLiteral("user_info#teacher"), record);

    const SharedObjectClient student = f.member(2, QStringLiteral("student1"));
    f.use(student, QStringLiteral("attendance"));
    QCOMPARE(f.sent.size(), 1); // one message for the whole report
    // The repeated write counts for the version though it adds no slot: three writes, version 3,
    // two slots.
    QCOMPARE(f.sent.first().message.version, 3u);
    QCOMPARE(f.sent.first().message.name, soName(QStringLiteral("attendance")));
    // The comparison is by position, so it fixes the order too: acceptance, Clear, then the slots
    // by first write. Writing user_info#teacher a second time did not move it behind
    // user_status#teacher.
    const QList<SharedObjectEvent> expected{ev(SharedObjectEvent::UseSuccess), ev(SharedObjectEvent::Clear),
                                            ev(SharedObjectEvent::Change, QStringLiteral("user_info#teacher"), record),
                                            ev(SharedObjectEvent::Change, QStringLiteral("user_status#teacher"), 3.0)};
    QCOMPARE(f.take(2), expected);

    // A use of an object nobody wrote yet makes it and reports it empty.
    f.use(student, QStringLiteral("note"));
    // The extra parentheses are needed because the preprocessor does not see braces as grouping
    // and would split the macro's argument at the comma between the two events.
    QCOMPARE(f.take(2), (QList<SharedObjectEvent>{ev(SharedObjectEvent::UseSuccess), ev(SharedObjectEvent::Clear)}));
}

void tst_SharedObjectStore::acceptedWriteGoesToOthersAndSucceedsForTheWriter()
{
    Fixture f;
    const auto teacher = f.member(1, QStringLiteral("teacher"), true);
    const auto student = f.member(2, QStringLiteral("student1"));
    const auto elsewhere = f.member(3, QStringLiteral("student2"));
    f.use(teacher, QStringLiteral("deskshare"));
    f.use(student, QStringLiteral("deskshare"));
    f.use(elsewhere, QStringLiteral("chat"));
    // Drops the first reports of the three uses, so that the takes below see nothing but the
    // outcome of the write.
    f.sent.clear();

    f.write(teacher, QStringLiteral("deskshare"), QStringLiteral("cursor_location#"), QStringLiteral("10_20"));
    // The writer is told only that the key succeeded; the value is not sent back to him, as he
    // already has it. The others get the key with its value.
    QCOMPARE(f.take(1), QList<SharedObjectEvent>{ev(SharedObjectEvent::Success, QStringLiteral("cursor_location#"))});
    QCOMPARE(f.take(2), QList<SharedObjectEvent>{ev(SharedObjectEvent::Change, QStringLiteral("cursor_location#"),
                                                    QStringLiteral("10_20"))});
    QVERIFY(f.take(3).isEmpty());
    // The version is 1 after two uses and one write, so joining an object does not raise it.
    QCOMPARE(f.store.find(soName(QStringLiteral("deskshare")))->version, 1u);

    // Every accepted write raises the version, also one that writes the same value again.
    f.write(student, QStringLiteral("deskshare"), QStringLiteral("cursor_location#"), QStringLiteral("10_20"));
    QCOMPARE(f.store.find(soName(QStringLiteral("deskshare")))->version, 2u);
    QCOMPARE(f.take(2), QList<SharedObjectEvent>{ev(SharedObjectEvent::Success, QStringLiteral("cursor_location#"))});

    // A member that did not use the object cannot write into it.
    f.write(elsewhere, QStringLiteral("deskshare"), QStringLiteral("cursor_location#"), QStringLiteral("30_40"));
    QCOMPARE(f.store.value(soName(QStringLiteral("deskshare")), QStringLiteral("cursor_location#")).toString(),
             QStringLiteral("10_20"));
    // A writer who never joined gets no answer at all. A member whose write is refused gets his
    // copy set back instead, as writeRules checks.
    QVERIFY(f.take(3).isEmpty());
}

// Each row is one write with its setting. The teacher flag and the hosts are independent: "teacher
// names someone else owner" and "host names someone else owner" differ only in hosts, empty
// against {teacher}, and that turns the outcome from refused to accepted.
void tst_SharedObjectStore::writeRules_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("teacher");
    // Users for whom writeRules stores "owner#name" as "true" in the global object before the
    // write. An empty list means the session has no host yet.
    QTest::addColumn<QStringList>("hosts");
    QTest::addColumn<QVariant>("before"); // invalid: the slot does not exist
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");

    const QString t = QStringLiteral("teacher");
    const QString s = QStringLiteral("student1");
    // As before it means there is no slot. As value it makes the write carry nothing, which the
    // rows about removing and erasing use.
    const QVariant none;
    // Owner slots hold the text "true", while the grants further down mostly hold a boolean.
    const QVariant yes = QStringLiteral("true");
    // This is how a session without a host gets its first one: the writer has the teacher flag and
    // the key names himself. The next rows take away one condition at a time.
    QTest::newRow("teacher claims his own owner key")
        << "global" << t << true << QStringList() << none << "owner#teacher" << yes << true;
    QTest::newRow("teacher names someone else owner")
        << "global" << t << true << QStringList() << none << "owner#student1" << yes << false;
    QTest::newRow("host names someone else owner")
        << "global" << t << true << QStringList{t} << none << "owner#student1" << yes << true;
    QTest::newRow("student claims an owner key")
        << "global" << s << false << QStringList() << none << "owner#student1" << yes << false;
    QTest::newRow("student withdraws the host") << "global" << s << false << QStringList{t} << yes << "owner#teacher"
                                                << QVariant(QStringLiteral("false")) << false;
    QTest::newRow("student claims the transient owner slot")
        << "global" << s << false << QStringList() << none << "@owner#student1" << QVariant(true) << false;
    // The writer lacks the teacher flag and is still accepted, since being in hosts is enough to
    // name another owner.
    QTest::newRow("host hired by another host")
        << "global" << s << false << QStringList{s} << none << "owner#student2" << yes << true;
    QTest::newRow("host grants chat") << "chat" << t << true << QStringList{t} << none << "@grant#student1"
                                      << QVariant(false) << true;
    QTest::newRow("teacher not yet host grants chat")
        << "chat" << t << true << QStringList() << none << "@grant#student1" << QVariant(true) << false;
    QTest::newRow("student grants himself media") << "media" << s << false << QStringList() << none << "@grant#student1"
                                                  << QVariant(QStringLiteral("video_audio")) << false;
    // The note's grants are spelled "@GRANT#" where the other areas use "@grant#". Both spellings
    // need their own rule, or a student could grant himself through the one that was forgotten.
    QTest::newRow("student grants the note in capitals")
        << "note" << s << false << QStringList() << none << "@GRANT#student1" << QVariant(true) << false;
    QTest::newRow("host grants the note")
        << "note" << t << true << QStringList{t} << none << "@GRANT#student1" << QVariant(true) << true;
    QTest::newRow("student grants the presenter persistently")
        << "presenter" << s << false << QStringList() << none << "grant#student1" << QVariant(true) << false;
    // Here the owner's name is in the value and the key ends at its "#", so the check has to
    // compare the value with the writer. The teacher may put in "teacher" but not "student1", and
    // needs no host slot for it.
    QTest::newRow("teacher claims the media owner")
        << "media" << t << true << QStringList() << none << "@owner#" << QVariant(t) << true;
    QTest::newRow("teacher names a student media owner")
        << "media" << t << true << QStringList() << none << "@owner#" << QVariant(s) << false;
    QTest::newRow("student claims the media owner")
        << "media" << s << false << QStringList() << none << "@owner#" << QVariant(s) << false;
    // The part after "#" has to be the writer's own username. A student may set
    // user_status#student1 as student1, and the next row shows him refused for
    // user_status#student2.
    QTest::newRow("student sets his own status")
        << "attendance" << s << false << QStringList() << none << "user_status#student1" << QVariant(3.0) << true;
    QTest::newRow("student sets another's status") << "attendance" << s << false << QStringList() << QVariant(8.0)
                                                   << "user_status#student2" << QVariant(3.0) << false;
    // In this row and the two after it the writer is a host and is still refused: participant
    // records, stream keys and chat messages come from the server, whoever asks.
    QTest::newRow("host forges a participant record") << "attendance" << t << true << QStringList{t} << none
                                                      << "user_info#student1" << QVariant(QVariantMap()) << false;
    QTest::newRow("host forges a stream key") << "media" << t << true << QStringList{t} << none
                                              << "user_stream#student1" << QVariant(QStringLiteral("video#x")) << false;
    QTest::newRow("host forges a chat message")
        << "chat" << t << true << QStringList{t} << none << "message#0" << QVariant(QVariantMap()) << false;
    QTest::newRow("student changes everyone's layout") << "global" << s << false << QStringList() << none << "layout#"
                                                       << QVariant(QStringLiteral("lobby_layout")) << false;
    QTest::newRow("student removes the layout")
        << "global" << s << false << QStringList{t} << QVariant(QStringLiteral("lobby_layout")) << "layout#" << none
        << false;
    QTest::newRow("teacher not yet host changes the layout")
        << "global" << t << true << QStringList() << none << "layout#" << QVariant(QStringLiteral("lobby_layout"))
        << false;
    QTest::newRow("host changes the layout") << "global" << t << true << QStringList{t} << none << "layout#"
                                             << QVariant(QStringLiteral("lobby_layout")) << true;
    QTest::newRow("student writes a presenter slot") << "presenter" << s << false << QStringList() << none
                                                     << "panel_bg#0" << QVariant(QStringLiteral("blank")) << false;
    // The slot exists with 0.0, so this refusal is answered with a Change back to 0.0, where the
    // row before the last one is answered with a Remove.
    QTest::newRow("student moves everyone's current tab")
        << "presenter" << s << false << QStringList() << QVariant(0.0) << "current_panel#" << QVariant(2.0) << false;
    QTest::newRow("host writes a presenter slot") << "presenter" << t << true << QStringList{t} << none << "panel_bg#0"
                                                  << QVariant(QStringLiteral("blank")) << true;
    QTest::newRow("teacher not yet host closes a tab")
        << "presenter" << t << true << QStringList() << none << "panel_state#0" << QVariant(true) << false;
    QTest::newRow("student shares his pointer")
        << "pointer" << s << false << QStringList() << none << "pointer_visibility#" << QVariant(true) << false;
    QTest::newRow("host moves the pointer")
        << "pointer" << t << true << QStringList{t} << none << "pointer_location#" << QVariant(QVariantMap()) << true;
    // Only the keys each area's clients read.
    QTest::newRow("host writes a key no client reads")
        << "global" << t << true << QStringList{t} << none << "topic#" << QVariant(QStringLiteral("x")) << false;
    QTest::newRow("student writes a junk desk-share key")
        << "deskshare" << s << false << QStringList() << none << "junk#1" << QVariant(1.0) << false;
    // A student may write "cursor_location#" without any grant, as
    // acceptedWriteGoesToOthersAndSucceedsForTheWriter shows. With a parameter after the "#" it is
    // another key and is refused, so matching the prefix alone would be too loose.
    QTest::newRow("student writes the cursor with parameters")
        << "deskshare" << s << false << QStringList() << none << "cursor_location#1" << QVariant(1.0) << false;
    // The username is followed by a second "#". Taking only the part between the two marks would
    // find "student1" and accept the write.
    QTest::newRow("student sets his status under a junk name")
        << "attendance" << s << false << QStringList() << none << "user_status#student1#x" << QVariant(3.0) << false;
    // The host may write "panel_bg#0" in this area, so it is the "x" in place of a number that is
    // refused here.
    QTest::newRow("host writes a tab under a name that is no index")
        << "presenter" << t << true << QStringList{t} << none << "panel_bg#x" << QVariant(QStringLiteral("blank"))
        << false;
    // A shape's key has three numbers, the first two repeating those in the area's name. For
    // whiteboard_page_0_1, "shape#0,1,7" is accepted from a host below and "shape#0,1" is not.
    QTest::newRow("host writes a shape without its page")
        << "whiteboard_page_0_1" << t << true << QStringList{t} << none << "shape#0,1" << QVariant(1.0) << false;
    // The whiteboard is the presenters'.
    QTest::newRow("student draws") << "whiteboard_page_0_1" << s << false << QStringList{t} << none << "shape#0,1,7"
                                   << QVariant(QVariantMap()) << false;
    QTest::newRow("student erases the teacher's shape") << "whiteboard_page_0_1" << s << false << QStringList{t}
                                                        << QVariant(QVariantMap()) << "shape#0,1,7" << none << false;
    QTest::newRow("student turns everyone's page")
        << "whiteboard_0" << s << false << QStringList{t} << none << "page#0" << QVariant(QStringLiteral("4")) << false;
    QTest::newRow("student moves everyone's visible area") << "whiteboard_0" << s << false << QStringList{t} << none
                                                           << "visible_area#0" << QVariant(QVariantMap()) << false;
    QTest::newRow("host draws") << "whiteboard_page_0_1" << t << true << QStringList{t} << none << "shape#0,1,7"
                                << QVariant(QVariantMap()) << true;
    QTest::newRow("host turns the page") << "whiteboard_0" << t << true << QStringList{t} << none << "page#0"
                                         << QVariant(QStringLiteral("4_1")) << true;
    // The note is its grantees' and the hosts'.
    QTest::newRow("student overwrites the note")
        << "note" << s << false << QStringList{t} << QVariant(QStringLiteral("<p>a</p>")) << "note_changed#"
        << QVariant(QStringLiteral("<p>b</p>")) << false;
    QTest::newRow("student removes the note")
        << "note" << s << false << QStringList{t} << QVariant(QStringLiteral("<p>a</p>")) << "note_changed#" << none
        << false;
    QTest::newRow("host writes the note") << "note" << t << true << QStringList{t} << none << "note_changed#"
                                          << QVariant(QStringLiteral("<p>b</p>")) << true;
    QTest::newRow("student names a desk-share stream")
        << "deskshare" << s << false << QStringList() << none << "stream_name#"
        << QVariant(QStringLiteral("ds____student1")) << false;
    // A stream is ended by writing the text "null", not by removing the slot. Ending one therefore
    // needs the same right as naming one.
    QTest::newRow("student ends the running desk-share stream")
        << "deskshare" << s << false << QStringList() << QVariant(QStringLiteral("ds____teacher")) << "stream_name#"
        << QVariant(QStringLiteral("null")) << false;
    QTest::newRow("teacher not yet host names a desk-share stream")
        << "deskshare" << t << true << QStringList() << none << "stream_name#"
        << QVariant(QStringLiteral("ds____teacher")) << false;
    QTest::newRow("host names a desk-share stream")
        << "deskshare" << t << true << QStringList{t} << none << "stream_name#"
        << QVariant(QStringLiteral("ds____teacher")) << true;
    QTest::newRow("student grants himself desk share")
        << "deskshare" << s << false << QStringList() << none << "@grant#student1" << QVariant(true) << false;
}

// Each row runs through the same steps: the server stores the hosts and the earlier value, writer
// and observer join, the first reports are dropped, then the one write is made and its effect on
// the store and on both members is checked.
void tst_SharedObjectStore::writeRules()
{
    QFETCH(QString, area);
    QFETCH(QString, writer);
    QFETCH(bool, teacher);
    QFETCH(QStringList, hosts);
    QFETCH(QVariant, before);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);

    Fixture f;
    // The hosts have to be stored before the write, as they decide about it. serverWrite is not
    // bound by the clients' rules, so it can set up owners, and in the next step slots the writer
    // himself may not touch.
    for (const QString &h : hosts)
        f.store.serverWrite(kSession, soName(QStringLiteral("global")), QStringLiteral("owner#") + h,
                            QStringLiteral("true"));
    if (before.isValid())
        f.store.serverWrite(kSession, soName(area), key, before);
    const auto w = f.member(1, writer, teacher);
    const auto other = f.member(2, QStringLiteral("observer"));
    f.use(w, area);
    f.use(other, area);
    f.sent.clear();
    // Read after the setup, which has already raised it when the area is global. In "host names
    // someone else owner" it is 1 here and has to be 2 after the write; in "student withdraws the
    // host" it is 2 and has to stay 2.
    const quint32 version = f.store.find(soName(area))->version;

    f.write(w, area, key, value);
    const StoredSharedObject *object = f.store.find(soName(area));
    if (accepted) {
        QCOMPARE(object->value(key), value);
        QCOMPARE(object->version, version + 1);
        QCOMPARE(f.take(1), QList<SharedObjectEvent>{ev(SharedObjectEvent::Success, key)});
        QCOMPARE(f.take(2), QList<SharedObjectEvent>{ev(SharedObjectEvent::Change, key, value)});
        return;
    }
    QCOMPARE(object->value(key), before);
    // value gives an invalid QVariant for a missing slot, so the line above cannot tell a missing
    // slot from one that holds an invalid value; has can.
    QCOMPARE(object->has(key), before.isValid());
    QCOMPARE(object->version, version);
    // The writer's copy is set back: the stored value, or a removal when there is none.
    const SharedObjectEvent back =
        before.isValid() ? ev(SharedObjectEvent::Change, key, before) : ev(SharedObjectEvent::Remove, key);
    QCOMPARE(f.take(1), QList<SharedObjectEvent>{back});
    // The others never saw the refused value, so there is nothing to correct for them and they
    // must hear nothing.
    QVERIFY(f.take(2).isEmpty());
}

// The student joins once, before he has any grant, and his writes are then refused, accepted and
// refused again as the grant changes. Rights are therefore looked up at the time of each write and
// not fixed when a member joins.
void tst_SharedObjectStore::presenterOwnersWriteTabsWhileGranted()
{
    Fixture f;
    f.store.serverWrite(kSession, soName(QStringLiteral("global")), QStringLiteral("owner#teacher"),
                        QStringLiteral("true"));
    const auto teacher = f.member(1, QStringLiteral("teacher"), true);
    const auto student = f.member(2, QStringLiteral("student1"));
    const QString presenter = QStringLiteral("presenter");
    f.use(teacher, presenter);
    f.use(student, presenter);
    // Looks the object up anew on each call, so the checks see the present state and hold no
    // pointer across writes.
    const auto stored = [&f] {
        return f.store.find(soName(QStringLiteral("presenter")))->value(QStringLiteral("panel_bg#1"));
    };

    f.write(student, presenter, QStringLiteral("panel_bg#1"), QStringLiteral("blank"));
    QVERIFY(!stored().isValid());

    f.write(teacher, presenter, QStringLiteral("@grant#student1"), true);
    f.write(student, presenter, QStringLiteral("panel_bg#1"), QStringLiteral("blank"));
    QCOMPARE(stored(), QVariant(QStringLiteral("blank")));
    // His pointer moves too, the pointer being part of the presenter area.
    f.use(student, QStringLiteral("pointer"), false);
    f.write(student, QStringLiteral("pointer"), QStringLiteral("pointer_visibility#"), true);
    QCOMPARE(f.store.find(soName(QStringLiteral("pointer")))->value(QStringLiteral("pointer_visibility#")),
             QVariant(true));
    // And he draws on the tabs' pages.
    const QString page = QStringLiteral("whiteboard_page_1_1");
    f.use(student, page);
    f.write(student, page, QStringLiteral("shape#1,1,0"), QVariantMap{{QStringLiteral("type"), 1.0}});
    QVERIFY(f.store.find(soName(page))->has(QStringLiteral("shape#1,1,0")));

    // The grant was the boolean true and is withdrawn with the text "false". Both forms have to be
    // understood: a check that the slot merely exists would leave the student writing.
    f.write(teacher, presenter, QStringLiteral("@grant#student1"), QStringLiteral("false"));
    f.write(student, presenter, QStringLiteral("panel_bg#1"), QStringLiteral("simple*a.pdf"));
    // "blank" is from the write made under the grant. Withdrawing the grant leaves what was
    // written and stops only what comes after.
    QCOMPARE(stored(), QVariant(QStringLiteral("blank")));
    // Uses a new shape number, so that a missing slot proves the refusal; shape#1,1,0 is there
    // from before and would prove nothing.
    f.write(student, page, QStringLiteral("shape#1,1,1"), QVariantMap{{QStringLiteral("type"), 1.0}});
    QVERIFY(!f.store.find(soName(page))->has(QStringLiteral("shape#1,1,1")));
}

void tst_SharedObjectStore::noteGranteesEditTheNote()
{
    Fixture f;
    f.store.serverWrite(kSession, soName(QStringLiteral("global")), QStringLiteral("owner#teacher"),
                        QStringLiteral("true"));
    const auto teacher = f.member(1, QStringLiteral("teacher"), true);
    const auto student = f.member(2, QStringLiteral("student1"));
    const QString note = QStringLiteral("note");
    f.use(teacher, note);
    f.use(student, note);
    // Asks the store by object and slot name, and gives an invalid QVariant as long as nobody has
    // written the text.
    const auto text = [&f] { return f.store.value(soName(QStringLiteral("note")), QStringLiteral("note_changed#")); };
    f.write(student, note, QStringLiteral("note_changed#"), QStringLiteral("<p>s</p>"));
    QVERIFY(!text().isValid());
    // The grant of another area, or one in lower case, is not the note's.
    f.write(teacher, QStringLiteral("presenter"), QStringLiteral("@grant#student1"), true);
    f.write(teacher, note, QStringLiteral("@grant#student1"), true);
    f.write(student, note, QStringLiteral("note_changed#"), QStringLiteral("<p>s</p>"));
    QVERIFY(!text().isValid());
    f.write(teacher, note, QStringLiteral("@GRANT#student1"), true);
    f.write(student, note, QStringLiteral("note_changed#"), QStringLiteral("<p>s</p>"));
    QCOMPARE(text(), QVariant(QStringLiteral("<p>s</p>")));
    f.write(teacher, note, QStringLiteral("@GRANT#student1"), false);
    // A removal needs the same right as a write. Without that check a student who lost his grant
    // could still empty the note for everyone.
    f.send(student, note, {ev(SharedObjectEvent::RequestRemove, QStringLiteral("note_changed#"))});
    QCOMPARE(text(), QVariant(QStringLiteral("<p>s</p>")));
}

// The store is never told who uploads. student1 holds no grant and no owner slot and is simply the
// first to use the object and to write to it; student2 is then refused for the same key, while the
// host may still write over it.
void tst_SharedObjectStore::progressIsReportedByItsUploader()
{
    Fixture f;
    f.store.serverWrite(kSession, soName(QStringLiteral("global")), QStringLiteral("owner#teacher"),
                        QStringLiteral("true"));
    const auto uploader = f.member(2, QStringLiteral("student1"));
    const auto other = f.member(3, QStringLiteral("student2"));
    const auto host = f.member(1, QStringLiteral("teacher"), true);
    const QString progress = QStringLiteral("convertprogress_970_simple");
    const QString key = QStringLiteral("progress#");
    // The order of this list matters: the uploader has to be the first to use the object.
    for (const auto &m : {uploader, other, host})
        f.use(m, progress);
    const auto stored = [&] { return f.store.value(soName(progress), key).toString(); };
    f.write(uploader, progress, key, QStringLiteral("uploading#10/100"));
    QCOMPARE(stored(), QStringLiteral("uploading#10/100"));
    f.write(other, progress, key, QStringLiteral("error#0/0"));
    QCOMPARE(stored(), QStringLiteral("uploading#10/100"));
    f.write(uploader, progress, key, QStringLiteral("uploading#90/100"));
    QCOMPARE(stored(), QStringLiteral("uploading#90/100"));
    // A host may set the progress although he did not start the upload, here to mark it as failed.
    f.write(host, progress, key, QStringLiteral("error#0/0"));
    QCOMPARE(stored(), QStringLiteral("error#0/0"));
}

void tst_SharedObjectStore::participantsLeaveRoomForTheHosts()
{
    Fixture f;
    f.store.serverWrite(kSession, soName(QStringLiteral("global")), QStringLiteral("owner#teacher"),
                        QStringLiteral("true"));
    // The student needs the presenter grant, since without it his shapes would be refused for lack
    // of rights and the test would say nothing about room.
    f.store.serverWrite(kSession, soName(QStringLiteral("presenter")), QStringLiteral("@grant#student1"), true);
    const auto host = f.member(1, QStringLiteral("teacher"), true);
    const auto presenter = f.member(2, QStringLiteral("student1"));
    const QString page = QStringLiteral("whiteboard_page_0_1");
    f.use(host, page);
    f.use(presenter, page);
    // Covers from up to but not including to, so shapes(0, 3) makes shape#0,1,0 to shape#0,1,2,
    // all as events of one message.
    const auto shapes = [](int from, int to) {
        QList<SharedObjectEvent> out;
        for (int i = from; i < to; ++i)
            out.append(SharedObjectEvent::change(SharedObjectEvent::RequestChange,
                                                 QStringLiteral("shape#0,1,%1").arg(i), 1.0));
        return out;
    };
    constexpr int kParticipantRoom = SharedObjectStore::kMaxSlotsPerObject - SharedObjectStore::kHostReserveSlots;
    // One message goes five slots past the limit. Exactly the room has to be filled, so the bound
    // is checked per event: neither is the whole message refused nor does it slip past as one.
    f.send(presenter, page, shapes(0, kParticipantRoom + 5));
    QCOMPARE(f.store.find(soName(page))->slotCount(), kParticipantRoom);
    // A slot he already holds may still change.
    f.write(presenter, page, QStringLiteral("shape#0,1,0"), 2.0);
    QCOMPARE(f.store.value(soName(page), QStringLiteral("shape#0,1,0")), QVariant(2.0));
    // Starts above the numbers refused to the student, so all five shapes are new slots and have
    // to come out of the hosts' reserve.
    f.send(host, page, shapes(kParticipantRoom + 5, kParticipantRoom + 10));
    QCOMPARE(f.store.find(soName(page))->slotCount(), kParticipantRoom + 5);

    // Bytes alike: a participant's note stops short of the object's bound, a host's does not.
    f.store.serverWrite(kSession, soName(QStringLiteral("note")), QStringLiteral("@GRANT#student1"), true);
    f.use(presenter, QStringLiteral("note"));
    f.use(host, QStringLiteral("note"));
    StoredSharedObject const *note = f.store.find(soName(QStringLiteral("note")));
    QVERIFY(note);
    // Lies halfway into the reserve. Say the bound were 100 and the reserve 20: a participant
    // stops at 80, a host at 100, and this gives 90, so a short text is too much for the one and
    // fits for the other.
    const qint64 nearlyFull = SharedObjectStore::kMaxObjectBytes - SharedObjectStore::kHostReserveBytes / 2;
    // find gives a const pointer, hence the cast. Only the byte counter is set, which is what the
    // bound is checked against; the slots stay as they are. The pointer is read again after both
    // writes below, so it has to stay valid while the object is written to.
    const_cast<StoredSharedObject *>(note)->valueBytes = nearlyFull; // as if filled by earlier writes
    f.write(presenter, QStringLiteral("note"), QStringLiteral("note_changed#"), QStringLiteral("<p>s</p>"));
    QVERIFY(!note->has(QStringLiteral("note_changed#")));
    f.write(host, QStringLiteral("note"), QStringLiteral("note_changed#"), QStringLiteral("<p>h</p>"));
    QVERIFY(note->has(QStringLiteral("note_changed#")));
}

void tst_SharedObjectStore::registrationsOfOneParticipantAreBounded()
{
    Fixture f;
    f.store.serverWrite(kSession, soName(QStringLiteral("global")), QStringLiteral("owner#teacher"),
                        QStringLiteral("true"));
    const auto host = f.member(1, QStringLiteral("teacher"), true);
    const auto student = f.member(2, QStringLiteral("student1"));
    const auto tab = [](int i) { return soName(QStringLiteral("whiteboard_%1").arg(i)); };
    int made = 0;
    // Ends at the first refusal, so tab(0) to tab(made - 1) exist and tab(made) does not. ensure
    // is given the student as the one who asks, which is what his personal limit is counted on.
    while (f.store.ensure(kSession, tab(made), true, student))
        ++made;
    QCOMPARE(made, SharedObjectStore::kMaxObjectsPerMember);
    // Once he has gone, what he registered and never filled goes with him: the session has its
    // room back, and he may register again.
    f.use(student, QStringLiteral("whiteboard_0"));
    f.store.leaveAll(student.memberId);
    QVERIFY(!f.store.find(tab(0)));
    QVERIFY(!f.store.find(tab(made - 1)));
    // The same user on a new connection: another member id, the same name. His earlier
    // registrations must no longer count against him.
    const auto again = f.member(3, QStringLiteral("student1"));
    QVERIFY(f.store.ensure(kSession, tab(made - 1), true, again));

    // Many participants together leave the hosts their room in the session.
    int participant = 10;
    // Starts from what is still there, the global object and the one just registered again, since
    // the session's bound counts those as well.
    int inSession = int(f.store.objects().size());
    for (;; ++participant) {
        const auto p = f.member(quint64(participant), QStringLiteral("user%1").arg(participant));
        int own = 0;
        // Each participant registers up to his own limit. inSession grows with each success, so
        // 1000 + inSession gives a new name every time and ensure never just finds an object that
        // exists already.
        while (own < SharedObjectStore::kMaxObjectsPerMember &&
               f.store.ensure(kSession, tab(1000 + inSession), true, p)) {
            ++own;
            ++inSession;
        }
        // Someone who stopped short of his own limit was stopped by the session's bound, which
        // ends the search. If the bound falls exactly between two participants, the next one gets
        // none at all and the loop ends there.
        if (own < SharedObjectStore::kMaxObjectsPerMember)
            break;
    }
    QCOMPARE(inSession, SharedObjectStore::kMaxObjectsPerSession - SharedObjectStore::kHostReserveObjects);
    // The session is full for participants at this point, and the host still gets an object from
    // the reserve.
    QVERIFY(f.store.ensure(kSession, tab(99999), true, host));
}

void tst_SharedObjectStore::deskshareOwnersNameTheStreamWhileGranted()
{
    Fixture f;
    f.store.serverWrite(kSession, soName(QStringLiteral("global")), QStringLiteral("owner#teacher"),
                        QStringLiteral("true"));
    const auto teacher = f.member(1, QStringLiteral("teacher"), true);
    const auto student = f.member(2, QStringLiteral("student1"));
    const QString deskshare = QStringLiteral("deskshare");
    const QString key = QStringLiteral("stream_name#");
    f.use(teacher, deskshare);
    f.use(student, deskshare);
    const auto stored = [&f, &key] { return f.store.find(soName(QStringLiteral("deskshare")))->value(key); };

    f.write(student, deskshare, key, QStringLiteral("ds____student1"));
    QVERIFY(!stored().isValid());

    f.write(teacher, deskshare, QStringLiteral("@grant#student1"), true);
    f.write(student, deskshare, key, QStringLiteral("ds____student1"));
    QCOMPARE(stored(), QVariant(QStringLiteral("ds____student1")));
    // A grant of another area gives no desk share.
    f.write(teacher, deskshare, QStringLiteral("@grant#student1"), QStringLiteral("false"));
    f.use(teacher, QStringLiteral("presenter"));
    f.write(teacher, QStringLiteral("presenter"), QStringLiteral("@grant#student1"), true);
    f.write(student, deskshare, key, QStringLiteral("null"));
    // The student's own stream name stays, although he is the one who wrote it: without the grant
    // he may not end it either.
    QCOMPARE(stored(), QVariant(QStringLiteral("ds____student1")));
}

void tst_SharedObjectStore::removal()
{
    Fixture f;
    const auto teacher = f.member(1, QStringLiteral("teacher"), true);
    const auto student = f.member(2, QStringLiteral("student1"));
    for (const auto &m : {teacher, student}) {
        f.use(m, QStringLiteral("global"));
        f.use(m, QStringLiteral("deskshare"));
    }
    // The teacher may claim his own owner slot without being host yet, and that slot is what the
    // student tries to remove below.
    f.write(teacher, QStringLiteral("global"), QStringLiteral("owner#teacher"), QStringLiteral("true"));
    f.write(teacher, QStringLiteral("deskshare"), QStringLiteral("video_size#"), QStringLiteral("640_480"));
    f.sent.clear();

    // Someone else's owner key stays, and the remover gets it back.
    f.send(student, QStringLiteral("global"), {ev(SharedObjectEvent::RequestRemove, QStringLiteral("owner#teacher"))});
    QCOMPARE(f.take(2), QList<SharedObjectEvent>{
                            ev(SharedObjectEvent::Change, QStringLiteral("owner#teacher"), QStringLiteral("true"))});
    QVERIFY(f.take(1).isEmpty());

    // Anyone in the object may remove this slot, not just the teacher who wrote it. The remover
    // gets the same Remove as the others, and no Success as after a write.
    f.send(student, QStringLiteral("deskshare"), {ev(SharedObjectEvent::RequestRemove, QStringLiteral("video_size#"))});
    const QList<SharedObjectEvent> removed{ev(SharedObjectEvent::Remove, QStringLiteral("video_size#"))};
    QCOMPARE(f.take(1), removed);
    QCOMPARE(f.take(2), removed);
    // One write and one removal: a removal raises the version like a write does.
    QCOMPARE(f.store.find(soName(QStringLiteral("deskshare")))->version, 2u);
    QVERIFY(!f.store.find(soName(QStringLiteral("deskshare")))->has(QStringLiteral("video_size#")));

    // Removing what is not there changes nothing and tells only the remover.
    f.send(student, QStringLiteral("deskshare"), {ev(SharedObjectEvent::RequestRemove, QStringLiteral("video_size#"))});
    // The remover is told again although nothing changed, so his copy agrees with the store even
    // if he still had the slot.
    QCOMPARE(f.take(2), removed);
    QVERIFY(f.take(1).isEmpty());
    QCOMPARE(f.store.find(soName(QStringLiteral("deskshare")))->version, 2u);
}

void tst_SharedObjectStore::sendMessageIsRelayedToEveryMember()
{
    Fixture f;
    const auto a = f.member(1, QStringLiteral("teacher"), true);
    const auto b = f.member(2, QStringLiteral("student1"));
    f.use(a, QStringLiteral("pointer"), false);
    f.use(b, QStringLiteral("pointer"), false);
    f.sent.clear();

    SharedObjectEvent ping;
    ping.type = SharedObjectEvent::SendMessage;
    ping.key = QStringLiteral("ping");
    ping.arguments = {1.0, QStringLiteral("two")};
    f.send(a, QStringLiteral("pointer"), {ping});
    // The sender gets his own message back too, unlike a write, where he is only told of its
    // success.
    QCOMPARE(f.take(1), QList<SharedObjectEvent>{ping});
    QCOMPARE(f.take(2), QList<SharedObjectEvent>{ping});

    // The class clock is the server's to send.
    SharedObjectEvent clock = ping;
    clock.key = QStringLiteral("syncTotalTime");
    f.send(b, QStringLiteral("pointer"), {clock});
    // Both members' earlier deliveries were taken, so an empty list means the refused message
    // reached nobody and was not answered either.
    QVERIFY(f.sent.isEmpty());
    // The last argument is the member to send to, so member 2 gets it and member 1 does not. The
    // name that is refused from a client goes through here because the server is sending it.
    f.store.serverSend(soName(QStringLiteral("pointer")), QStringLiteral("syncTotalTime"), {5.0, 6.0}, 2);
    QVERIFY(f.take(1).isEmpty());
    QCOMPARE(f.take(2).size(), 1);
}

void tst_SharedObjectStore::lifetime_data()
{
    QTest::addColumn<bool>("persistent");
    QTest::newRow("persistent object outlives its members") << true;
    QTest::newRow("transient object goes with its last member") << false;
}

void tst_SharedObjectStore::lifetime()
{
    QFETCH(bool, persistent);
    Fixture f;
    const auto a = f.member(1, QStringLiteral("teacher"), true);
    const auto b = f.member(2, QStringLiteral("student1"));
    const QString area = QStringLiteral("pointer");
    // The pointer is the presenter area's: only a host moves it.
    f.store.serverWrite(kSession, soName(QStringLiteral("global")), QStringLiteral("owner#teacher"),
                        QStringLiteral("true"));
    // Joins with the row's flag, as do the messages after it, so the object is persistent or
    // transient from its start.
    f.use(a, area, persistent);
    f.use(b, area, persistent);
    f.write(a, area, QStringLiteral("pointer_visibility#"), true);

    SharedObjectEvent release;
    release.type = SharedObjectEvent::Release;
    // The two members leave in two ways: one releases the object by a message, the other's
    // connection ends through leaveAll. Both have to count as leaving, or a transient object would
    // stay for good.
    f.send(a, area, {release}, persistent);
    QVERIFY(f.store.find(soName(area))); // one member is still there
    f.store.leaveAll(2);                 // the other's connection ends
    QCOMPARE(f.store.find(soName(area)) != nullptr, persistent);

    f.sent.clear();
    const auto later = f.member(3, QStringLiteral("student2"));
    // In the transient case the old object is gone and this use makes a new, empty one under the
    // same name. In the persistent case it joins the old one and gets its slot.
    f.use(later, area, persistent);
    QList<SharedObjectEvent> expected{ev(SharedObjectEvent::UseSuccess), ev(SharedObjectEvent::Clear)};
    if (persistent)
        expected.append(ev(SharedObjectEvent::Change, QStringLiteral("pointer_visibility#"), true));
    QCOMPARE(f.take(3), expected);
}

void tst_SharedObjectStore::storedObjectRoundTrip()
{
    StoredSharedObject o;
    o.session = kSession;
    o.name = soName(QStringLiteral("whiteboard_page_1_2"));
    o.version = 42;
    o.set(QStringLiteral("shape#1,2,0"),
          QVariantMap{{QStringLiteral("type"), 4.0}, {QStringLiteral("deleted"), false}});
    o.set(QStringLiteral("@grant#ali"), true);
    o.set(QStringLiteral("page#1"), QStringLiteral("3_1"));
    // A member id means something only while its connection lasts. It is set here to show below
    // that it does not come back from the stored form.
    o.members = {7};

    const auto back = SharedObjectPersistence::decode(SharedObjectPersistence::encode(o));
    QVERIFY(back);
    QCOMPARE(back->name, o.name);
    QCOMPARE(back->session, o.session);
    QCOMPARE(back->version, 42u);
    // Checked apart from the values, since the first report to a client depends on this order.
    QCOMPARE(back->keys(), o.keys()); // the order of first writes is kept
    QCOMPARE(back->values, o.values);
    QVERIFY(back->members.isEmpty());
    QVERIFY(back->persistent);
    // The slash becomes %2F and the hash %23, while dots stay. The ".." in the middle is therefore
    // no step up to a parent folder, as the result holds no separator.
    QCOMPARE(SharedObjectPersistence::fileNameOf(QStringLiteral("A_1_x/../y#z")),
             QStringLiteral("A_1_x%2F..%2Fy%23z.so"));
    // The character takes two bytes in UTF-8, so escaping each byte as three characters makes 1800
    // of these 300. Common file systems end a file name at 255, so long names need a shorter form.
    const QString longName = kSession + QStringLiteral("_") + QString(300, QChar(0x0627));
    QVERIFY(SharedObjectPersistence::fileNameOf(longName).size() < 100);
    // The two names differ only at the very end. Shortening by a plain cut would give both the
    // same file, and one object would overwrite the other.
    QVERIFY(SharedObjectPersistence::fileNameOf(longName) !=
            SharedObjectPersistence::fileNameOf(longName + QLatin1Char('x')));
}

void tst_SharedObjectStore::damagedStoredObjectsAreRefused_data()
{
    StoredSharedObject o;
    o.session = kSession;
    o.name = soName(QStringLiteral("chat"));
    o.set(QStringLiteral("message#0"), QStringLiteral("hello"));
    const QByteArray good = SharedObjectPersistence::encode(o);
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // Only the first four bytes are changed and the rest is good, so the refusal can come from
    // nothing but the magic.
    QTest::newRow("other magic") << QByteArray("QSO2" + good.mid(4));
    QTest::newRow("cut in the session name") << good.left(10);
    QTest::newRow("cut in the last slot") << good.left(good.size() - 2);
    // Replaces the two length bytes that follow the magic with 0xffff, which announces 65535 where
    // the session name has 25 characters. The length has to be checked against what is left before
    // anything is read by it.
    QTest::newRow("session longer than the file") << QByteArray(good.left(4) + "\xff\xff" + good.mid(6));

    // These bytes are well formed, so only a check of the name against the session can refuse
    // them. encode does not make that check, which is what lets the test build them.
    StoredSharedObject stranger = o;
    stranger.name = QStringLiteral("OTHER_1_x_chat"); // not an object of its session
    QTest::newRow("object of another session") << SharedObjectPersistence::encode(stranger);
}

void tst_SharedObjectStore::damagedStoredObjectsAreRefused()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!SharedObjectPersistence::decode(bytes));
}

void tst_SharedObjectStore::persistenceFolderSurvivesARestart()
{
    // Declared outside the block below, so the folder is still there for the second store, which
    // stands for the server after its restart.
    QTemporaryDir dir;
    {
        Fixture f;
        SharedObjectPersistence keep(dir.path(), &f.store);
        // The store knows nothing of files; this handler is the link, and passes on just the name
        // of the object that changed.
        f.store.setChangeHandler([&keep](const StoredSharedObject &o) { keep.markChanged(o.name); });
        const auto teacher = f.member(1, QStringLiteral("teacher"), true);
        f.use(teacher, QStringLiteral("global"));
        f.use(teacher, QStringLiteral("pointer"), false);
        // Has to come first: the layout and the pointer may be written only by a host, and this
        // write makes the teacher one.
        f.write(teacher, QStringLiteral("global"), QStringLiteral("owner#teacher"), QStringLiteral("true"));
        f.write(teacher, QStringLiteral("global"), QStringLiteral("layout#"), QStringLiteral("lobby_layout"));
        f.write(teacher, QStringLiteral("pointer"), QStringLiteral("pointer_visibility#"), true);
        // Saves before the block ends, so the test relies on neither a timer nor what happens when
        // keep is destroyed.
        keep.saveNow();
    }
    Fixture f;
    SharedObjectPersistence keep(dir.path(), &f.store);
    QCOMPARE(keep.loadAll(), 1); // the transient pointer object is not kept
    QCOMPARE(f.store.value(soName(QStringLiteral("global")), QStringLiteral("layout#")).toString(),
             QStringLiteral("lobby_layout"));
    QVERIFY(!f.store.find(soName(QStringLiteral("pointer"))));
}

void tst_SharedObjectStore::journalKeepsWhatWasNotSavedYet_data()
{
    QTest::addColumn<QByteArray>("tail"); // what a crash left after the last whole record
    QTest::newRow("whole records") << QByteArray();
    // The size is given because the bytes start with zeros, and a QByteArray made from the text
    // alone would end at the first of them. The first four bytes announce a longer record than the
    // four bytes that follow.
    QTest::newRow("a record cut short") << QByteArray("\0\0\1\0QSO1", 8);
    QTest::newRow("a length alone") << QByteArray("\0\0", 2);
}

void tst_SharedObjectStore::journalKeepsWhatWasNotSavedYet()
{
    QFETCH(QByteArray, tail);
    QTemporaryDir dir;
    const QString page = QStringLiteral("whiteboard_page_0_1");
    {
        Fixture f;
        SharedObjectPersistence keep(dir.path(), &f.store);
        keep.loadAll();
        f.store.setChangeHandler([&keep](const StoredSharedObject &o) { keep.markChanged(o.name); });
        // Called with the object and the keys that changed, so the journal can record single slots
        // where a save writes whole objects.
        f.store.setWriteAheadHandler(
            [&keep](const StoredSharedObject &o, const QStringList &keys) { keep.journal(o, keys); });
        f.store.serverWrite(kSession, soName(QStringLiteral("global")), QStringLiteral("owner#teacher"),
                            QStringLiteral("true"));
        const auto teacher = f.member(1, QStringLiteral("teacher"), true);
        f.use(teacher, page);
        f.send(teacher, page,
               {SharedObjectEvent::change(SharedObjectEvent::RequestChange, QStringLiteral("shape#0,1,0"), 1.0),
                SharedObjectEvent::change(SharedObjectEvent::RequestChange, QStringLiteral("shape#0,1,1"), 2.0)});
        // Up to here the page has two shapes and version 2, and both are in its file. What comes
        // after is in the journal only, so the restart has to put the two together.
        QVERIFY(keep.saveNow()); // a save in between: the journal starts again
        QCOMPARE(QFileInfo(dir.filePath(SharedObjectPersistence::kJournalName)).size(), 0);
        f.write(teacher, page, QStringLiteral("shape#0,1,2"), 3.0);
        f.send(teacher, page, {ev(SharedObjectEvent::RequestRemove, QStringLiteral("shape#0,1,0"))});
        f.write(teacher, page, QStringLiteral("shape#0,1,1"), 4.0);
        // Then the server dies before its next save.
    }
    {
        QFile journal(dir.filePath(SharedObjectPersistence::kJournalName));
        // Append keeps the whole records in front of the damaged tail. The block closes the file,
        // so the bytes are written before the journal is read.
        QVERIFY(journal.open(QIODevice::Append));
        journal.write(tail);
    }
    Fixture f;
    SharedObjectPersistence keep(dir.path(), &f.store);
    // The global object and the page. A damaged tail must not stop the load, nor cost the records
    // before it.
    QCOMPARE(keep.loadAll(), 2);
    const StoredSharedObject *restored = f.store.find(soName(page));
    QVERIFY(restored);
    // shape#0,1,0 was removed after the save. shape#0,1,1 was written last of all and still comes
    // first, as replaying a new value keeps the slot's place.
    QCOMPARE(restored->keys(), (QStringList{QStringLiteral("shape#0,1,1"), QStringLiteral("shape#0,1,2")}));
    QCOMPARE(restored->value(QStringLiteral("shape#0,1,1")), QVariant(4.0));
    // Two shapes before the save make 2, and the write, the removal and the second write after it
    // make 5. A replay therefore restores the version and does not count anew.
    QCOMPARE(restored->version, 5u);
    // What it replayed is in the files now, and the journal is empty again.
    QCOMPARE(QFileInfo(dir.filePath(SharedObjectPersistence::kJournalName)).size(), 0);
    // A third store reads the same folder. The journal is empty by now, so shape#0,1,2, which was
    // in the journal only, can come from nowhere but the page's file.
    Fixture again;
    SharedObjectPersistence reread(dir.path(), &again.store);
    reread.loadAll();
    QCOMPARE(again.store.value(soName(page), QStringLiteral("shape#0,1,2")), QVariant(3.0));
}

void tst_SharedObjectStore::chatCountsSurviveARestart_data()
{
    QTest::addColumn<bool>("saved"); // else only the journal holds the messages
    QTest::newRow("from the object's file") << true;
    QTest::newRow("from the journal") << false;
}

void tst_SharedObjectStore::chatCountsSurviveARestart()
{
    // The server keeps each sender's count of messages as they are stored, so the per-sender bound
    // costs nothing per message; a restart must count them again from what it loads.
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const QString chat = soName(QStringLiteral("chat"));
    const auto message = [](const QString &from, int index) {
        return QVariantMap{{QStringLiteral("fromUser"), from},
                           {QStringLiteral("message"), QStringLiteral("hi")},
                           {QStringLiteral("index"), double(index)}};
    };
    {
        Fixture f;
        SharedObjectPersistence keep(dir.path(), &f.store);
        keep.loadAll();
        f.store.setWriteAheadHandler(
            [&keep](const StoredSharedObject &o, const QStringList &keys) { keep.journal(o, keys); });
        // Messages 0, 1 and 2 are student1's, 3 and 4 are student2's, hence the counts 3 and 2.
        for (int i = 0; i < 5; ++i)
            f.store.serverWrite(kSession, chat, QStringLiteral("message#%1").arg(i),
                                message(i < 3 ? QStringLiteral("student1") : QStringLiteral("student2"), i));
        // Another area's records are not chat messages, whatever they hold.
        f.store.serverWrite(kSession, soName(QStringLiteral("note")), QStringLiteral("message#9"),
                            message(QStringLiteral("student1"), 9));
        const StoredSharedObject *live = f.store.find(chat);
        QVERIFY(live);
        QCOMPARE(live->messagesBySender,
                 (QHash<QString, int>{{QStringLiteral("student1"), 3}, {QStringLiteral("student2"), 2}}));
        // One more than the highest index, 4. The next message would be message#5.
        QCOMPARE(live->nextMessageIndex, 5);
        QCOMPARE(f.store.find(soName(QStringLiteral("note")))->messagesBySender.size(), 0);
        // Without the save the page files hold none of the messages, so the second row counts
        // while replaying the journal and the first while reading the object.
        if (saved)
            QVERIFY(keep.saveNow());
    }
    Fixture f;
    SharedObjectPersistence keep(dir.path(), &f.store);
    keep.loadAll();
    const StoredSharedObject *restored = f.store.find(chat);
    QVERIFY(restored);
    QCOMPARE(restored->messagesBySender,
             (QHash<QString, int>{{QStringLiteral("student1"), 3}, {QStringLiteral("student2"), 2}}));
    QCOMPARE(restored->nextMessageIndex, 5);
    // A message written over another moves the count to its new sender.
    f.store.serverWrite(kSession, chat, QStringLiteral("message#4"), message(QStringLiteral("student1"), 4));
    QCOMPARE(restored->messagesBySender,
             (QHash<QString, int>{{QStringLiteral("student1"), 4}, {QStringLiteral("student2"), 1}}));
    // Still 5 after a sixth write, so the index follows the highest key and not the number of
    // writes.
    QCOMPARE(restored->nextMessageIndex, 5);
}

void tst_SharedObjectStore::slotOrderSurvivesManyRemovals()
{
    // Removing is constant time: places are left empty and compacted now and then, and the order of
    // first writes stays what it was.
    StoredSharedObject o;
    QStringList expected;
    for (int i = 0; i < 5000; ++i)
        o.set(QStringLiteral("shape#%1").arg(i), double(i));
    for (int i = 0; i < 5000; ++i) {
        // Keeps 3, 10, 17 and so on up to 4994: 714 slots stay and 4286 are removed, enough to
        // make the object compact itself along the way.
        if (i % 7 == 3)
            expected.append(QStringLiteral("shape#%1").arg(i));
        else
            o.remove(QStringLiteral("shape#%1").arg(i));
    }
    o.remove(QStringLiteral("shape#3")); // then written again: it goes to the end
    o.set(QStringLiteral("shape#3"), 3.0);
    // shape#3 is the first one kept, so it is at the front of the list and moves to its end.
    expected.removeFirst();
    expected.append(QStringLiteral("shape#3"));
    // After shape#3 has moved, shape#10 is the first slot; the comparison of the keys shows that
    // it stays there.
    o.set(QStringLiteral("shape#10"), 10.5); // a new value keeps its place
    QCOMPARE(o.keys(), expected);
    QCOMPARE(o.slotCount(), expected.size());
    QCOMPARE(o.value(QStringLiteral("shape#10")).toDouble(), 10.5);
    QVERIFY(!o.has(QStringLiteral("shape#4")));
    // If the copy shared the slots or the record of empty places with its source, removing from
    // the copy would change the keys of o as well.
    StoredSharedObject copy = o; // copies stay independent
    copy.remove(QStringLiteral("shape#10"));
    QCOMPARE(o.keys(), expected);
}

void tst_SharedObjectStore::boundsOfAnObject_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    const QString note = QStringLiteral("note_changed#");
    QTest::newRow("a note of 100 KiB") << note << QVariant(QString(100 * 1024, QLatin1Char('n'))) << true;
    QTest::newRow("a value of 4 MiB") << note << QVariant(QString(4 * 1024 * 1024, QLatin1Char('x'))) << false;
    // The text alone has as many characters as the limit has bytes. What is counted on top of the
    // text takes it over, so the limit is not one on the length of the text.
    QTest::newRow("just above the value limit")
        << note << QVariant(QString(int(SharedObjectStore::kMaxValueBytes), QLatin1Char('x'))) << false;
    QTest::newRow("a slot name of 1 MiB") << QString(1024 * 1024, QLatin1Char('k')) << QVariant(1.0) << false;
}

void tst_SharedObjectStore::boundsOfAnObject()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    Fixture f;
    const auto student = f.member(2, QStringLiteral("student1"));
    const auto other = f.member(3, QStringLiteral("student2"));
    // The student needs the right to write the note, or the long values would be refused for that
    // reason and the bounds would not be tested.
    f.store.serverWrite(kSession, soName(QStringLiteral("note")), QStringLiteral("@GRANT#student1"), true);
    f.use(student, QStringLiteral("note"));
    f.use(other, QStringLiteral("note"));
    f.sent.clear();
    f.write(student, QStringLiteral("note"), key, value);
    QCOMPARE(f.store.find(soName(QStringLiteral("note")))->has(key), accepted);
    QCOMPARE(f.take(3).isEmpty(), !accepted);
    // The slot never existed, so the refused writer is told to remove it and does not keep a text
    // that nobody else has.
    if (!accepted)
        QCOMPARE(f.take(2), QList<SharedObjectEvent>{ev(SharedObjectEvent::Remove, key)});
}

void tst_SharedObjectStore::objectsPerSessionAreBounded()
{
    Fixture f;
    const auto teacher = f.member(1, QStringLiteral("teacher"), true);
    // Makes the teacher a host, who may use all of kMaxSlotsPerObject; a participant would be
    // stopped earlier by the hosts' reserve.
    f.store.serverWrite(kSession, soName(QStringLiteral("global")), QStringLiteral("owner#teacher"),
                        QStringLiteral("true"));
    // Slots: a whiteboard page takes thousands of shapes, up to the limit.
    f.use(teacher, QStringLiteral("whiteboard_page_0_1"));
    QList<SharedObjectEvent> shapes;
    for (int i = 0; i < SharedObjectStore::kMaxSlotsPerObject + 10; ++i)
        shapes.append(
            SharedObjectEvent::change(SharedObjectEvent::RequestChange, QStringLiteral("shape#0,1,%1").arg(i), 1.0));
    // Ten shapes too many in one message: those up to the limit are stored and the last ten are
    // refused.
    f.send(teacher, QStringLiteral("whiteboard_page_0_1"), shapes);
    QCOMPARE(f.store.find(soName(QStringLiteral("whiteboard_page_0_1")))->slotCount(),
             SharedObjectStore::kMaxSlotsPerObject);

    // Objects: the session's limit, and objects that go make room again.
    int made = int(f.store.objects().size()); // the page and the global object
    while (f.store.ensure(kSession, soName(QStringLiteral("whiteboard_%1").arg(made)), false))
        ++made;
    QCOMPARE(made, SharedObjectStore::kMaxObjectsPerSession);
    // The full session does not hold back another one, so the bound is counted per session and not
    // over the whole store.
    QVERIFY(f.store.ensure(QStringLiteral("other-session"), QStringLiteral("other-session_global"), true));
    f.store.dropTransient(kSession);
    // The loop began at whiteboard_2, so this name is new and needs free room. It gets it because
    // the objects made in the loop were transient and have just been dropped.
    QVERIFY(f.store.ensure(kSession, soName(QStringLiteral("whiteboard_1")), false));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_SharedObjectStore)
#include "tst_SharedObjectStore.moc"
