// The media area's shared state: the owner claim, owner, grant and stream keys as the loader applies
// them, the participant states they drive, and the reset of playback.
#include "support/MediaFakes.h"

#include "core/eventmanager/BaseModuleEvent.h"
#include "core/framework/EventDispatcher.h"
#include "media/eventmanager/MediaEventLoader.h"
#include "media/events/MediaEvent.h"

#include <QSignalSpy>
#include <QtTest>

// Feeds owner, grant and stream keys to the media model through a fixture of fakes, then reads
// back the owner, the participant states and the events they raise. The live cases call open()
// first and send keys with serverKey(), as the server would; the playback cases hand timed events
// straight to the loader. The model is reached through a singleton, so a test builds its fixture
// before asking for the instance. getUserMediaModel() makes a missing state, while
// findUserMediaModel() makes none, which matters where a test checks whether a key created one.
class tst_MediaModel : public QObject
{
    Q_OBJECT

    /// Counts the events of one type raised on a dispatcher.
    static std::shared_ptr<int> count(EventDispatcher *d, const QString &type)
    {
        // The listener holds its own copy of the shared pointer, so the counter stays valid for
        // whichever of the caller and the dispatcher lives longer. Events raised before this call
        // are not counted, so register just before the step to be measured.
        auto n = std::make_shared<int>(0);
        d->addEventListener(type, [n](Event &) { ++*n; });
        return n;
    }

private Q_SLOTS:
    void onlyATeacherClaimsTheMediaOwner_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("claims");
        QTest::newRow("teacher") << 2 << true;
        QTest::newRow("student") << 1 << false;
        QTest::newRow("admin") << 3 << false;
    }
    void onlyATeacherClaimsTheMediaOwner()
    {
        QFETCH(int, role);
        QFETCH(bool, claims);
        MediaFixture f(QStringLiteral("maryam"), role);
        FakeSharedObject *o = f.open();
        QVERIFY(o);
        QCOMPARE(o->name(), f.session.getName() + QStringLiteral("_media"));
        QCOMPARE(o->isPersistent(), true);
        // The whole list of writes is compared: a student or an admin must write nothing, a
        // teacher exactly one pair.
        const auto expected = claims ? QList<QPair<QString, QVariant>>{qMakePair(QStringLiteral("@owner#"),
                                                                                 QVariant(QStringLiteral("maryam")))}
                                     : QList<QPair<QString, QVariant>>{};
        QCOMPARE(o->writes, expected);
    }

    void theOwnerKeyMarksTheOwnerAndLaterTeachersTakeOver()
    {
        MediaFixture f;
        f.open();
        MediaModel *media = MediaModel::getInstance();
        UserMediaModel *early = media->getUserMediaModel(QStringLiteral("maryam"));
        QVERIFY(!early->mainStream());
        QCOMPARE(media->publishPermission(QStringLiteral("maryam")), QStringLiteral("none"));

        f.serverKey(QStringLiteral("@owner#"), QStringLiteral("maryam"));
        QCOMPARE(media->owner(), QStringLiteral("maryam"));
        QVERIFY(early->mainStream());
        // The owner key alone brings this grant; no @grant# key was sent for maryam.
        QCOMPARE(early->publishPermission(), QStringLiteral("video_audio"));
        // A fresh User with the same name must count as the owner, so the match goes by user name
        // and not by object identity.
        User maryam;
        maryam.setUsername(QStringLiteral("maryam"));
        QVERIFY(media->isUserOwner(&maryam));
        QVERIFY(!media->hasPermission()); // ali is not the owner

        // A state made after the key is marked at once.
        f.serverKey(QStringLiteral("@owner#"), QStringLiteral("sara"));
        QVERIFY(media->getUserMediaModel(QStringLiteral("sara"))->mainStream());
        // The earlier owner keeps his mark and his grant.
        QVERIFY(early->mainStream());
        QCOMPARE(early->publishPermission(), QStringLiteral("video_audio"));

        // An owner key without a text clears the owner and touches no state.
        f.serverKey(QStringLiteral("@owner#"), 7);
        // 7 could be converted to the text "7", yet the owner has to end up empty: the type of the
        // value decides, not whether it converts.
        QCOMPARE(media->owner(), QString());
        QVERIFY(media->getUserMediaModel(QStringLiteral("sara"))->mainStream());
    }

    void grantKeysSetThePermission_data()
    {
        QTest::addColumn<QVariant>("value");
        // The stored column is what the participant's state holds, the read column what the model
        // answers for his name. They differ where no text arrived: the state then holds an empty
        // text, which the model reports as none.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        QTest::newRow("audio only") << QVariant(QStringLiteral("audio_only")) << "audio_only"
                                    << "audio_only";
        QTest::newRow("video and audio") << QVariant(QStringLiteral("video_audio")) << "video_audio"
                                         << "video_audio";
        QTest::newRow("none") << QVariant(QStringLiteral("none")) << "none"
                              << "none";
        QTest::newRow("deleted key") << QVariant() << ""
                                     << "none";
        QTest::newRow("not a text") << QVariant(true) << ""
                                    << "none";
    }
    void grantKeysSetThePermission()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        QFETCH(QString, read);
        MediaFixture f;
        f.open();
        UserMediaModel *bob = MediaModel::getInstance()->getUserMediaModel(QStringLiteral("bob"));
        const auto grants = count(bob, BaseModuleEvent::GRANTS_CHANGED);
        f.serverKey(QStringLiteral("@grant#bob"), value);
        QCOMPARE(bob->publishPermission(), stored);
        QCOMPARE(MediaModel::getInstance()->publishPermission(QStringLiteral("bob")), read);
        // One event for the key, also when it was deleted or carried no text.
        QCOMPARE(*grants, 1);
    }

    void streamKeysSetNameStreamAndStatus_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("newStream");
        QTest::newRow("video") << "" << QVariant(QStringLiteral("video#s#bob#1")) << "video#s#bob#1"
                               << "publish_video" << true;
        QTest::newRow("audio") << "" << QVariant(QStringLiteral("audio#s#bob#2")) << "audio#s#bob#2"
                               << "publish_audio" << true;
        // A repeated name is not a no-op: the old stream goes and a new one is made under the same
        // name.
        QTest::newRow("the same name again")
            << "video#s#bob#1" << QVariant(QStringLiteral("video#s#bob#1")) << "video#s#bob#1"
            << "publish_video" << true;
        QTest::newRow("null text") << "video#s#bob#1" << QVariant(QStringLiteral("null")) << ""
                                   << "stop" << false;
        QTest::newRow("deleted") << "audio#s#bob#2" << QVariant() << ""
                                 << "stop" << false;
        // The prefix screen is neither video nor audio, so the status stays at publish_video from
        // the earlier key, while the name and the stream are replaced all the same.
        QTest::newRow("other kind keeps the status")
            << "video#s#bob#1" << QVariant(QStringLiteral("screen#s#bob#3")) << "screen#s#bob#3"
            << "publish_video" << true;
    }
    void streamKeysSetNameStreamAndStatus()
    {
        QFETCH(QString, before);
        QFETCH(QVariant, value);
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(bool, newStream);
        MediaFixture f;
        f.open();
        if (!before.isEmpty())
            f.serverKey(QStringLiteral("user_stream#bob"), before);
        const int streamsBefore = int(f.streams.size());
        // A QPointer turns null when its object is deleted, which is how the check below sees that
        // the old stream is gone.
        QPointer<FakeLiveStream> previous = f.streams.isEmpty() ? nullptr : f.streams.last();
        UserMediaModel *bob = MediaModel::getInstance()->getUserMediaModel(QStringLiteral("bob"));
        // The panel reads name and stream when the status changes: both are set by then.
        bool statusChanged = false;
        QString nameAtStatus;
        bool streamAtStatus = false;
        // Name and stream are read inside the listener, at the moment of the event; reading them
        // after serverKey() would not reveal an event raised too early.
        bob->addEventListener(MediaEvent::PUBLISH_STATUS_CHANGED, [&](Event &) {
            statusChanged = true;
            nameAtStatus = bob->streamName();
            streamAtStatus = bob->hasStream();
        });
        // Read just before the tested key. For the repeated video name it equals the status
        // afterwards, and an event is still expected, since a new stream came with the key.
        const QString statusBefore = bob->publishStatus();
        f.serverKey(QStringLiteral("user_stream#bob"), value);
        QCOMPARE(bob->streamName(), name);
        QCOMPARE(bob->publishStatus(), status);
        QCOMPARE(int(f.streams.size()), streamsBefore + (newStream ? 1 : 0));
        if (newStream) {
            QCOMPARE(f.streams.last()->profile, QStringLiteral("baseline"));
            QCOMPARE(f.streams.last()->level, QStringLiteral("3.2"));
        }
        // A replaced or stopped receiving stream is closed and dropped.
        if (previous)
            QVERIFY(previous.isNull());
        // A new receiving stream is told to the views as a status change, also when the status stays.
        QCOMPARE(statusChanged, statusBefore != status || newStream);
        if (statusChanged) {
            QCOMPARE(nameAtStatus, name);
            QCOMPARE(streamAtStatus, status != QLatin1String("stop"));
        }
    }

    void theOwnStateNeverGetsAReceivingStream()
    {
        MediaFixture f;
        f.open();
        // The fixture's own user is ali. A key for his name moves his status, but no stream may be
        // made to play his own publication back.
        f.serverKey(QStringLiteral("user_stream#ali"), QStringLiteral("video#x#ali#5"));
        QCOMPARE(f.own()->publishStatus(), QStringLiteral("publish_video"));
        QVERIFY(f.streams.isEmpty());
    }

    void aStreamKeyRaisesAttendanceChanged()
    {
        MediaFixture f;
        EventDispatcher attendance;
        AttendanceLink::install({{}, [&] { return &attendance; }});
        f.open();
        const auto changes = count(&attendance, AttendanceLink::ATTENDANCE_CHANGED);
        f.serverKey(QStringLiteral("user_stream#new"), QStringLiteral("audio#x#new#1"));
        // The lookup makes nothing, so a hit proves that the key itself created the state of a
        // user not seen before.
        QVERIFY(MediaModel::getInstance()->findUserMediaModel(QStringLiteral("new")));
        QCOMPARE(*changes, 1);
    }

    void unknownPrefixesAreIgnored()
    {
        MediaFixture f;
        f.open();
        // QtTest has to know the message before it is logged, and it fails the test when an
        // announced message never comes, so this line checks the log as well as quieting it.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("unknown prefix.*video_size#bob")));
        QLoggingCategory::setFilterRules(QStringLiteral("ozo.media.debug=true"));
        f.serverKey(QStringLiteral("video_size#bob"), 3);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!MediaModel::getInstance()->findUserMediaModel(QStringLiteral("bob")));
    }

    void aGrantWithoutTextStopsTheOwnPublication_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("none") << QVariant(QStringLiteral("none"));
        QTest::newRow("deleted") << QVariant();
        QTest::newRow("not a text") << QVariant(1.0);
    }
    void aGrantWithoutTextStopsTheOwnPublication()
    {
        QFETCH(QVariant, value);
        MediaFixture f;
        f.devices.addCameras(1);
        f.devices.addMicrophones(1);
        f.open();
        f.serverKey(QStringLiteral("@grant#ali"), QStringLiteral("video_audio"));
        MediaModel::getInstance()->publish(QStringLiteral("publish_video"));
        // Plays the server's part: the name that publish() chose comes back as the user's stream
        // key, after which the own status must read publish_video.
        f.serverKey(QStringLiteral("user_stream#ali"), f.own()->streamName());
        QCOMPARE(f.own()->publishStatus(), QStringLiteral("publish_video"));
        // Drops the entries from publishing, so that a close found below was caused by the grant.
        f.log.clear();
        f.serverKey(QStringLiteral("@grant#ali"), value);
        QVERIFY(f.log.contains(QStringLiteral("stream1.close")));
        QVERIFY(f.own()->streamName().isEmpty());
    }

    void playbackRegistersStreamStartsFirstAndGrantsNobody()
    {
        MediaFixture f(QStringLiteral("ali"), 2, QStringLiteral("playback"));
        QStringList starts;
        // A start value that no status has: finding stop below proves that the hook ran and found
        // ali's state, not yet touched by the stream key.
        QString statusAtStart = QStringLiteral("unset");
        MediaEventLoader::installStreamStartHook([&](const QString &u, const QString &v, double ts) {
            starts << QStringLiteral("%1 %2 %3").arg(u, v).arg(ts);
            if (auto *s = MediaModel::getInstance()->findUserMediaModel(u))
                statusAtStart = s->publishStatus();
        });
        MediaModel *media = MediaModel::getInstance();
        OzoEvent owner;
        // Events go to the loader by hand here, with their time as the second argument; the hook
        // receives that time as ts, 2500 for the stream key.
        media->loader()->handleEvent(owner.initByKey(QStringLiteral("@owner#"), QStringLiteral("ali")), 100);
        OzoEvent stream;
        media->loader()->handleEvent(
            stream.initByKey(QStringLiteral("user_stream#ali"), QStringLiteral("video#s#ali#9")), 2500);
        // The hook's lambda refers to local variables of this test, so it is taken out before they
        // go.
        MediaEventLoader::installStreamStartHook({});
        QCOMPARE(starts, QStringList{QStringLiteral("ali video#s#ali#9 2500")});
        QCOMPARE(statusAtStart, QStringLiteral("stop"));
        QVERIFY(!media->hasPermission());
        QVERIFY(media->isUserOwner(&f.user));
        UserMediaModel *ali = media->getUserMediaModel(QStringLiteral("ali"));
        // isUserOwner() still says yes for ali, while the state's isOwner() and both permission
        // checks say no: a recorded owner key gives the viewer no rights.
        QVERIFY(!ali->isOwner());
        QVERIFY(!ali->hasPermission());
        QVERIFY(f.streams.isEmpty()); // nothing is played live in playback
    }

    void resetGivesTheOwnerHisGrantAndOthersNone()
    {
        MediaFixture f(QStringLiteral("ali"), 2, QStringLiteral("playback"));
        MediaModel *media = MediaModel::getInstance();
        OzoEvent e;
        media->loader()->handleEvent(e.initByKey(QStringLiteral("@owner#"), QStringLiteral("ali")), 0);
        media->loader()->handleEvent(e.initByKey(QStringLiteral("@grant#bob"), QStringLiteral("audio_only")), 0);
        media->loader()->handleEvent(e.initByKey(QStringLiteral("user_stream#bob"), QStringLiteral("audio#s#bob#1")),
                                     0);
        UserMediaModel *ali = media->getUserMediaModel(QStringLiteral("ali"));
        UserMediaModel *bob = media->getUserMediaModel(QStringLiteral("bob"));
        // Counting starts after the keys above, so the numbers measure reset() alone.
        const auto aliGrants = count(ali, BaseModuleEvent::GRANTS_CHANGED);
        const auto bobGrants = count(bob, BaseModuleEvent::GRANTS_CHANGED);
        const auto bobNames = count(bob, MediaEvent::STREAM_NAME_CHANGED);
        media->loader()->reset();
        QCOMPARE(ali->publishPermission(), QStringLiteral("video_audio"));
        QCOMPARE(*aliGrants, 1);
        QCOMPARE(bob->publishPermission(), QStringLiteral("none"));
        // The grant of bob falls from audio_only to none without a grants event, while ali's is
        // announced once. A view of bob's grant cannot count on an event here.
        QCOMPARE(*bobGrants, 0);
        QCOMPARE(bob->publishStatus(), QStringLiteral("stop"));
        QCOMPARE(bob->streamName(), QString());
        // A single reset raises the name event twice for bob, so a listener has to cope with a
        // repeat.
        QCOMPARE(*bobNames, 2);
        // The owner outlasts the reset, and no new owner key is needed for ali to hold his grant
        // afterwards.
        QCOMPARE(media->owner(), QStringLiteral("ali"));
    }
};

QTEST_GUILESS_MAIN(tst_MediaModel)
#include "tst_MediaModel.moc"
