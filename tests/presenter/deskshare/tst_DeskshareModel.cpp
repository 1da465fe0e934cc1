/*
 * Reports shared keys to a desk-share model as the server would, then checks what comes out: calls
 * on a recording connector, the window flag, notices and events. Tests build a DeskshareFixture
 * from a user name, a host flag and a platform, then usually report a "@grant#name" key before
 * "stream_name#", because a live model refuses a stream whose publisher is not yet an owner.
 * Table-driven tests take their rows through QFETCH. The playback test goes by another path: a
 * DeskshareEventLoader gets recorded events with a time, and one list shows whether the clock or
 * the model changed first.
 */
#include "core/eventmanager/OzoEvent.h"
#include "core/vo/ClassMode.h"
#include "live/connection/control/ConnectionControl.h"
#include "live/connection/events/GrantUserEvent.h"
#include "playback/model/PlaybackModel.h"
#include "presenter/deskshare/DeskshareFixture.h"
#include "presenter/deskshare/event/SetupDeskshareEvent.h"
#include "presenter/deskshare/event/StopDeskshareEvent.h"
#include "presenter/deskshare/eventmanager/DeskshareSharedPropertyManager.h"
#include "presenter/deskshare/events/DeskshareEvent.h"
#include "presenter/deskshare/model/DeskshareStreamName.h"

#include <QSignalSpy>
#include <QtTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The value under this key is either a name such as "desk1____sara" or the text "null", which ends
// the stream.
const QString kStream = u"stream_name#"_s;

/// Counts "stream_name_changed" on the model.
struct StreamEvents
{
    // The listener captures this, so the counter must stay at one address while the model can
    // raise the event. Changes made before it is built are not counted, so a test sets up its
    // first stream ahead of it when that one should be left out.
    explicit StreamEvents(DeskshareModel *model)
    {
        model->addEventListener(DeskshareEvent::STREAM_NAME_CHANGED, [this](Event &) { ++count; });
    }
    int count = 0;
};

} // namespace

/// The desk-share area on a fake media server: its reactions by edition and role, the stream-name
/// form with the publisher and name checks, grants, the commands, and the order in playback.
class tst_DeskshareModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row. The language is set on the
    // class and not on one model, so it is cleared here and not left to a fixture.
    void cleanup() { DeskshareModel::useLanguage({}); }

    // Three platforms are crossed with a viewer and the publisher. Arrival differs by platform:
    // the desktop viewer gets a "view" call and the window, the web viewer one notice, the phone
    // viewer nothing. At the end all three viewers get "stopView", even where no view was started,
    // and the publisher gets no call at all.
    void reactions_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("me");
        QTest::addColumn<QStringList>("onArrival");
        QTest::addColumn<bool>("windowOnArrival");
        QTest::addColumn<int>("notices");
        QTest::addColumn<QStringList>("onEnd");

        const QStringList none;
        const QString stream = u"desk1____sara"_s;
        QTest::newRow("desktop viewer") << u"desktop"_s << u"teacher"_s << QStringList{u"view "_s + stream} << true << 0
                                        << QStringList{u"stopView"_s};
        QTest::newRow("web viewer") << u"web"_s << u"teacher"_s << none << false << 1 << QStringList{u"stopView"_s};
        QTest::newRow("phone viewer") << u"mobile"_s << u"teacher"_s << none << false << 0
                                      << QStringList{u"stopView"_s};
        QTest::newRow("desktop publisher") << u"desktop"_s << u"sara"_s << none << false << 0 << none;
        QTest::newRow("web publisher") << u"web"_s << u"sara"_s << none << false << 0 << none;
        QTest::newRow("phone publisher") << u"mobile"_s << u"sara"_s << none << false << 0 << none;
    }

    void reactions()
    {
        QFETCH(QString, platform);
        QFETCH(QString, me);
        QFETCH(QStringList, onArrival);
        QFETCH(bool, windowOnArrival);
        QFETCH(int, notices);
        QFETCH(QStringList, onEnd);

        // The host flag is true for the teacher rows alone. Sara is no host, so her stream depends
        // on the grant reported next; without it the name would be refused.
        DeskshareFixture f(me, me == u"teacher"_s, platform);
        f.reportKey(u"@grant#sara"_s, true);
        StreamEvents events(f.model);
        QSignalSpy windowSpy(f.model, &DeskshareModel::windowShownChanged);

        // Four underscores separate the parts, so "desk1____sara" gives the publisher "sara", and
        // isPublisher is true just in the rows where sara is the local user.
        f.reportKey(kStream, u"desk1____sara"_s);
        QCOMPARE(f.model->streamName(), u"desk1____sara"_s);
        QCOMPARE(f.model->publisher(), u"sara"_s);
        QVERIFY(f.model->streamAvailable());
        QCOMPARE(f.model->isPublisher(), me == u"sara"_s);
        QCOMPARE(f.connector->calls, onArrival);
        QCOMPARE(f.model->windowShown(), windowOnArrival);
        QCOMPARE(f.notices, notices);
        QCOMPARE(events.count, 1);

        // Emptied so that onEnd is compared with the calls of the ending alone; the desktop
        // viewer's list would otherwise still start with "view desk1____sara".
        f.connector->calls.clear();
        f.reportKey(kStream, u"null"_s);
        QVERIFY(f.model->streamName().isEmpty());
        QVERIFY(f.model->publisher().isEmpty());
        QVERIFY(!f.model->streamAvailable());
        QCOMPARE(f.connector->calls, onEnd);
        QVERIFY(!f.model->windowShown());
        // This is a running total: the web viewer still has 1, so the end of a stream adds no
        // notice, though it does raise a second name event.
        QCOMPARE(f.notices, notices);
        QCOMPARE(events.count, 2);
    }

    void firstNullIsSilentAndRepeatsReactOnce()
    {
        // On the web platform a viewer gets a notice for a new stream and no "view" call, so the
        // notices show how often a stream was taken.
        DeskshareFixture f(u"teacher"_s, true, u"web"_s);
        StreamEvents events(f.model);
        // There is no stream to end yet, so "null" changes nothing: no event, and no "stopView" as
        // there would be after a real stream.
        f.reportKey(kStream, u"null"_s);
        QCOMPARE(events.count, 0);
        QVERIFY(f.connector->calls.isEmpty());

        // The expected warning has to be announced before the report that logs it, and Qt Test
        // fails the test if it never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"ignored the desk-share stream"_s));
        f.reportKey(kStream, u"a____teacher2"_s); // not an owner: ignored
        f.reportKey(u"@grant#teacher2"_s, true);  // now he is: taken
        f.reportKey(kStream, u"a____teacher2"_s);
        // The refused report, the grant and the repeated report add up to one event and one
        // notice.
        QCOMPARE(events.count, 1);
        QCOMPARE(f.notices, 1);

        // A straight change to another stream is a new stream for a viewer, without a stop.
        f.reportKey(kStream, u"b____teacher2"_s);
        QCOMPARE(events.count, 2);
        QCOMPARE(f.notices, 2);
        QVERIFY(f.connector->calls.isEmpty());
    }

    // The name is cut at each run of four underscores and the second part is the publisher; a
    // third part is dropped. Three underscores are no separator, so the result is empty. Of five,
    // the first four are used up from the left and the fifth stays with the name: "x_____sara"
    // gives "_sara".
    void publisherOf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("publisher");
        QTest::newRow("one separator") << u"x1____sara"_s << u"sara"_s;
        QTest::newRow("two separators") << u"x1____sara____7"_s << u"sara"_s;
        QTest::newRow("empty prefix") << u"____sara"_s << u"sara"_s;
        QTest::newRow("no separator") << u"sara"_s << QString();
        QTest::newRow("three underscores") << u"x___sara"_s << QString();
        QTest::newRow("five underscores") << u"x_____sara"_s << u"_sara"_s;
    }

    void publisherOf()
    {
        QFETCH(QString, name);
        QFETCH(QString, publisher);
        QCOMPARE(DeskshareStreamName::publisherOf(name), publisher);
    }

    void twoSeparatorsNameTheMiddleAsPublisher()
    {
        DeskshareFixture f(u"sara"_s, false, u"desktop"_s);
        f.reportKey(u"@grant#sara"_s, true);
        f.reportKey(kStream, u"abc____sara____extra"_s);
        QCOMPARE(f.model->publisher(), u"sara"_s);
        QVERIFY(f.model->isPublisher());
        // A desktop viewer would have got a "view" call here; the empty list shows that the stream
        // was recognised as the user's own.
        QVERIFY(f.connector->calls.isEmpty());
    }

    // Five of these rows name sara, who holds the grant in refusedNames, so the odd character
    // alone must get them refused. The last two have plain characters and fail on the publisher
    // instead.
    void refusedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("exclamation mark") << u"x!/tmp/evil!0____sara"_s;
        QTest::newRow("asterisk") << u"x*1____sara"_s;
        QTest::newRow("line break") << u"x\n____sara"_s;
        // The nul sits inside the publisher's part, so that part is not equal to the granted name
        // "sara" either.
        QTest::newRow("nul") << QString(u"x____sa"_s + QChar(0) + u"ra"_s);
        // The hex escape stops at the bracket, which is no hex digit, so the text holds the
        // character 0x1b followed by "[2J".
        QTest::newRow("escape") << u"x\x1b[2J____sara"_s;
        QTest::newRow("line separator") << u"x\u2028____sara"_s;
        QTest::newRow("no separator, so no publisher") << u"plainname"_s;
        QTest::newRow("publisher without a grant") << u"x____omid"_s;
    }

    void refusedNames()
    {
        QFETCH(QString, name);
        DeskshareFixture f(u"teacher"_s, true, u"desktop"_s);
        f.reportKey(u"@grant#sara"_s, true);
        // A good stream is taken first, so the test can tell a refused name that leaves it in
        // place from one that clears it.
        f.reportKey(kStream, u"ok____sara"_s);
        f.connector->calls.clear();
        StreamEvents events(f.model);
        // The pattern leaves room for other words after "ignored", so it fits more than one
        // wording of the warning.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"ignored .*desk-share stream"_s));

        f.reportKey(kStream, name);
        // The last good stream stays, and nothing reaches the desk-share program.
        QCOMPARE(f.model->streamName(), u"ok____sara"_s);
        QCOMPARE(events.count, 0);
        QVERIFY(f.connector->calls.isEmpty());
        // A view request with such a name goes nowhere either.
        if (!DeskshareStreamName::isAcceptable(name)) {
            // Announced inside the branch because an expected message that does not come fails the
            // test, and a name that passes isAcceptable would not bring it.
            QTest::ignoreMessage(QtWarningMsg, "not viewing a malformed stream name");
            SetupDeskshareEvent(false, name).dispatch();
            QVERIFY(f.connector->calls.isEmpty());
        }
    }

    void aNameWaitsForItsPublishersGrant()
    {
        DeskshareFixture f(u"teacher"_s, true, u"desktop"_s);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"ignored the desk-share stream"_s));
        // The object's first report may bring the stream before the grant.
        f.object->serverSet(kStream, u"d____sara"_s);
        f.object->serverSet(u"@grant#sara"_s, true);
        // Both values are set before this single report, which lists the stream ahead of the
        // grant. The name is refused at first, hence the one expected warning, and is taken once
        // the grant is handled, without a second report of the stream. The refused attempt leaves
        // no trace in the calls: there is one "view".
        f.object->report(
            {{SharedObjectSync::Kind::Change, kStream}, {SharedObjectSync::Kind::Change, u"@grant#sara"_s}});
        QCOMPARE(f.model->streamName(), u"d____sara"_s);
        QCOMPARE(f.connector->calls, QStringList{u"view d____sara"_s});

        // A host's stream needs no desk-share grant: the global area makes him an owner.
        f.reportKey(kStream, u"e____teacher"_s);
        QCOMPARE(f.model->streamName(), u"e____teacher"_s);
    }

    void ownGrantWithdrawnWhilePublishing()
    {
        // Sara is not a host, so her permission rests on the grant alone and goes with it.
        DeskshareFixture f(u"sara"_s, false, u"desktop"_s);
        f.reportKey(u"@grant#sara"_s, true);
        f.reportKey(kStream, u"d____sara"_s);
        QVERIFY(f.model->hasPermission());

        // Another participant's withdrawal leaves this one's sharing alone.
        f.reportKey(u"@grant#omid"_s, false);
        QVERIFY(f.connector->calls.isEmpty());

        f.reportKey(u"@grant#sara"_s, false);
        // The whole list is compared: one "stopPublish" and no "stopView", since the running
        // stream is her own.
        QCOMPARE(f.connector->calls, QStringList{u"stopPublish"_s});
        QCOMPARE(f.connector->ownerAtStop, QList<bool>{true}); // stopped before the owner entry went
        QVERIFY(!f.model->owners().contains(u"sara"_s));
        QVERIFY(!f.model->hasPermission());
    }

    void withdrawnGrantOfAHostKeepsPublishing()
    {
        // The steps are those of ownGrantWithdrawnWhilePublishing, but this user is a host, so
        // losing the desk-share grant does not take away the permission.
        DeskshareFixture f(u"teacher"_s, true, u"desktop"_s);
        f.reportKey(u"@grant#teacher"_s, true);
        f.reportKey(kStream, u"d____teacher"_s);
        f.reportKey(u"@grant#teacher"_s, false);
        // The session-wide host right still lets him share: nothing stops.
        QVERIFY(f.connector->calls.isEmpty());
        QVERIFY(f.model->hasPermission());
    }

    void commands()
    {
        DeskshareFixture f(u"teacher"_s, true, u"web"_s);
        f.model->publish();
        QCOMPARE(f.connector->calls, QStringList{u"publish"_s});
        // Stop while another participant publishes asks to stop viewing.
        f.reportKey(u"@grant#sara"_s, true);
        f.reportKey(kStream, u"d____sara"_s);
        f.connector->calls.clear();
        // What stop asks for depends on the publisher: the stream is sara's and not the teacher's,
        // so it becomes "stopView" and not "stopPublish".
        f.model->stop();
        QCOMPARE(f.connector->calls, QStringList{u"stopView"_s});
        // Without a connector both commands do nothing.
        f.model->setDeskshareConnector(nullptr);
        f.model->publish();
        f.model->stop();
    }

    void grantFanOutWritesTheTransientKey()
    {
        DeskshareFixture f(u"teacher"_s, true, u"desktop"_s);
        // Not called by name, but it has to exist before the grant events are dispatched.
        ConnectionControl connectionControl;
        // takeWrites hands over the writes so far and forgets them. This first call throws away
        // those of the set-up, so the later lists hold only what the test caused.
        f.takeWrites(f.object);
        // The last number carries the desk-share right: 1 is written as "@grant#sara=true" and -1
        // as "@grant#sara=false".
        GrantUserEvent(u"sara"_s, 0, 0, 0, 0, 0, 1).dispatch();
        GrantUserEvent(u"sara"_s, 0, 0, 0, 0, 0, -1).dispatch();
        QCOMPARE(f.takeWrites(f.object), (QStringList{u"@grant#sara=true"_s, u"@grant#sara=false"_s}));
        f.model->mSharedPropertyManager()->streamNameChanged(u"d____teacher"_s, 12);
        QCOMPARE(f.takeWrites(f.object), QStringList{u"stream_name#=d____teacher"_s});
    }

    // The text is split at underscores into x and y. A part that is absent or no number becomes
    // NaN without spoiling the other, so "7" gives 7 and NaN, and "a_3" gives NaN and 3. A third
    // part is ignored.
    void cursorAndSize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("two numbers") << u"120_45"_s << 120.0 << 45.0;
        QTest::newRow("fractions") << u"1.5_-2.25"_s << 1.5 << -2.25;
        QTest::newRow("no second part") << u"7"_s << 7.0 << qQNaN();
        QTest::newRow("not a number") << u"a_3"_s << qQNaN() << 3.0;
        QTest::newRow("extra part") << u"1_2_3"_s << 1.0 << 2.0;
    }

    void cursorAndSize()
    {
        QFETCH(QString, text);
        QFETCH(double, x);
        QFETCH(double, y);
        DeskshareFixture f(u"teacher"_s, true, u"desktop"_s);
        int cursorEvents = 0;
        int sizeEvents = 0;
        f.model->addEventListener(DeskshareEvent::CURSOR_LOCATION_CHANGED, [&](Event &) { ++cursorEvents; });
        f.model->addEventListener(DeskshareEvent::VIDEO_SIZE_CHANGED, [&](Event &) { ++sizeEvents; });
        f.reportKey(u"cursor_location#"_s, text);
        f.reportKey(u"video_size#"_s, text);
        // NaN never equals itself under ==, so the rows expecting it need the isnan test. Exact
        // comparison suits the fractions, because 1.5 and -2.25 have exact binary forms.
        const auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
        QVERIFY(same(f.model->cursorLocation().x(), x) && same(f.model->cursorLocation().y(), y));
        QVERIFY(same(f.model->videoSize().x(), x) && same(f.model->videoSize().y(), y));
        // Both keys were reported, yet each counter stands at 1, so neither key raises the other's
        // event.
        QCOMPARE(cursorEvents, 1);
        QCOMPARE(sizeEvents, 1);
    }

    void windowFollowsShowAndHide()
    {
        DeskshareFixture f(u"teacher"_s, true, u"desktop"_s);
        QSignalSpy spy(f.model, &DeskshareModel::windowShownChanged);
        f.model->hideWindow(); // not shown: nothing
        QCOMPARE(spy.count(), 0);
        f.model->showWindow();
        QVERIFY(f.model->windowShown());
        f.model->windowClosed(); // its own close or Escape
        QVERIFY(!f.model->windowShown());
        f.model->showWindow();
        // This differs from a stream that ends, which does take the window away, as reactions
        // checks.
        f.model->reset(); // no stream: the window stays
        QVERIFY(f.model->windowShown());
    }

    void playbackStoresTheStreamInTheClockFirst()
    {
        DeskshareFixture f(u"sara"_s, false, u"desktop"_s);
        // Set before the first recorded key: no grant is reported in this test, and a live model
        // refuses a name whose publisher is no owner.
        GlobalModel::getInstance()->setClassMode(ClassMode::PLAYBACK);
        PlaybackModel *clock = PlaybackModel::getInstance();
        QStringList order;
        // Both listeners write to one list, which keeps their relative order. Each "seek" entry
        // also notes the model's name at that moment; an empty one after "model" shows that the
        // clock had the stream before the model did.
        clock->addEventListener(DeskshareEvent::SEEK, [&](Event &) {
            order << u"seek %1 %2 model %3"_s.arg(clock->dsStreamName()).arg(clock->dsTS()).arg(f.model->streamName());
        });
        f.model->addEventListener(DeskshareEvent::STREAM_NAME_CHANGED,
                                  [&](Event &) { order << u"changed "_s + f.model->streamName(); });
        DeskshareEventLoader loader(f.model);

        // Recorded keys: nobody is an owner in playback, and the stream is taken all the same.
        loader.handleEvent(OzoEvent().initByKey(kStream, u"d____sara"_s), 4200);
        QCOMPARE(order, (QStringList{u"seek d____sara 4200 model "_s, u"changed d____sara"_s}));
        QVERIFY(!f.model->isPublisher());
        QVERIFY(f.connector->calls.isEmpty());
        QCOMPARE(f.notices, 0);
        QVERIFY(!f.model->windowShown());

        // The cursor goes to the clock too; a reset raises "seek" after clearing the stream.
        int cursorEvents = 0;
        clock->addEventListener(DeskshareEvent::CURSOR_LOCATION_CHANGED, [&](Event &) { ++cursorEvents; });
        loader.handleEvent(OzoEvent().initByKey(u"cursor_location#"_s, u"3_4"_s), 4300);
        QCOMPARE(cursorEvents, 1);
        order.clear();
        loader.reset();
        // On reset the order turns round: the model is emptied first, then "seek" is raised. The
        // clock still holds the name and the time 4200, so the cursor key at 4300 did not move the
        // stream's time.
        QCOMPARE(order, (QStringList{u"changed "_s, u"seek d____sara 4200 model "_s}));
        QVERIFY(f.connector->calls.isEmpty());
    }
};

// A main without a GUI is enough, because the window is checked as a flag on the model. The moc
// file is included below since the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(tst_DeskshareModel)
#include "tst_DeskshareModel.moc"
