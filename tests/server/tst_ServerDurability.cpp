// quilo-server over real sockets when its process or its disk fails: acknowledged writes outlive a
// kill, a full disk leaves the stored objects as they were last saved, and a recording on a full
// disk says so. The full disk is a small tmpfs of its own, mounted where the server keeps its files
// (the tests need root for it and are skipped without).
#include "support/FakeClassClient.h"

#include "server/storage/SharedObjectPersistence.h"
#include "support/LocalClassServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/mount.h>

#include <csignal>
#include <memory>

using namespace ozo::rtmp;
using ozo::server::SharedObjectPersistence;

namespace {

const QString kRunning = QStringLiteral("MTH201_3_1402-07-08-08-00");
const QString kSeed = QStringLiteral(OZO_TEST_DATA_DIR "/seed.json");
const QString kPassword = QStringLiteral("class-fixture-pass");
// This is an upper bound, not a delay: the waits below poll their condition while running the
// event loop and return as soon as it holds.
constexpr int kWaitMs = 10000;

QString object(const QString &area)
{
    return kRunning + QLatin1Char('_') + area;
}

// Events are compared whole, so the empty default key and value are what match events that carry
// neither, such as UseSuccess and Clear.
SharedObjectEvent ev(quint8 type, const QString &key = {}, const QVariant &value = {})
{
    return SharedObjectEvent::change(SharedObjectEvent::Type(type), key, value);
}

// Fetches a login token for the user first, then connects with it. False covers both a refused
// connect and one still undecided after kWaitMs.
bool join(FakeClassClient &c, LocalClassServer &server, const QString &user)
{
    c.connectTo(server.url(),
                FakeClassClient::connectArguments(user, kRunning, 1, false, server.loginToken(user, kPassword)));
    return QTest::qWaitFor([&] { return c.connectDone(); }, kWaitMs) &&
           c.result() == RtmpClient::ConnectResult::Success;
}

// The registration has to be answered with success before the object is used; the object counts as
// open once UseSuccess has arrived for it.
bool open(FakeClassClient &c, const QString &name)
{
    const auto reg = c.call(QStringLiteral("registerSharedObject"), {kRunning, name, true});
    if (!QTest::qWaitFor([&] { return reg->answered; }, kWaitMs) || !reg->ok)
        return false;
    c.use(name);
    return QTest::qWaitFor([&] { return c.eventsOf(name).contains(ev(SharedObjectEvent::UseSuccess)); }, kWaitMs);
}

// Success names the key without its value. The client's whole event history is searched, so an
// earlier success for the same key would satisfy this at once; give each awaited write a key of
// its own.
bool succeeded(const FakeClassClient &c, const QString &name, const QString &key)
{
    return QTest::qWaitFor([&] { return c.eventsOf(name).contains(ev(SharedObjectEvent::Success, key)); }, kWaitMs);
}

/// The teacher joins and makes himself a host, who may write every area's keys.
bool joinAsHost(FakeClassClient &teacher, LocalClassServer &server)
{
    const QString global = object(QStringLiteral("global"));
    if (!join(teacher, server, QStringLiteral("teacher")) || !open(teacher, global))
        return false;
    teacher.write(global, QStringLiteral("owner#teacher"), QStringLiteral("true"));
    return succeeded(teacher, global, QStringLiteral("owner#teacher"));
}

/// A tmpfs of its own over a folder, unmounted when it goes.
class SmallDisk
{
public:
    // The mount hides whatever the folder held, and files already open stay on the file system
    // below. Mount it while the server is stopped, and look at isMounted() before relying on the
    // size.
    SmallDisk(const QString &folder, int kib) : m_folder(folder)
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(kib) + "k";
        m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        // MNT_DETACH unmounts even while files are open. A failed check leaves the test early with
        // the server still running, and the disk, declared after the server, is destroyed before
        // it.
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    bool isMounted() const { return m_mounted; }

    /// Takes every byte left with one file.
    bool fill()
    {
        QFile filler(QDir(m_folder).filePath(QStringLiteral("filler")));
        // Unbuffered, so each write reaches the tmpfs and its result tells at once whether there
        // was room.
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        // Stops at the first block not taken whole, whether the write came up short or returned
        // -1.
        while (filler.write(block) == block.size()) {
        }
        return true;
    }
    // The filler was closed when fill() returned, so removing its name frees the space
    // immediately.
    void makeRoom() { QFile::remove(QDir(m_folder).filePath(QStringLiteral("filler"))); }

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace

// Each case starts a server of its own and leaves nothing for the next, so they can run alone or
// in any order.
class tst_ServerDurability : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acknowledgedWritesOutliveAKill();
    void aFullDiskLeavesTheStoredObjectsAsTheyWere();
    void aRecordingOnAFullDiskSaysSo();
};

void tst_ServerDurability::acknowledgedWritesOutliveAKill()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed, QStringLiteral("--persist")}),
             qPrintable(server.errorString()));
    const QString page = object(QStringLiteral("whiteboard_page_0_1"));
    constexpr int kShapes = 200;
    {
        FakeClassClient teacher;
        QVERIFY(joinAsHost(teacher, server));
        QVERIFY(open(teacher, page));
        // The writes go out without waiting in between. Only shape 199 is waited for, but the
        // comparison after the restart demands all 200.
        for (int i = 0; i < kShapes; ++i)
            teacher.write(page, QStringLiteral("shape#0,1,%1").arg(i),
                          QVariantMap{{QStringLiteral("index"), double(i)}});
        // The last one acknowledged, the server dies at once: no save has had its time.
        QVERIFY(succeeded(teacher, page, QStringLiteral("shape#0,1,%1").arg(kShapes - 1)));
        // SIGKILL cannot be caught, so the server gets no chance to save on its way out, as it
        // might with stop().
        QCOMPARE(::kill(pid_t(server.pid()), SIGKILL), 0);
        // The same server object is started again below, so the old process has to be gone first.
        QTRY_VERIFY_WITH_TIMEOUT(!server.isRunning(), kWaitMs);
    }
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed, QStringLiteral("--persist")}),
             qPrintable(server.errorString()));
    FakeClassClient student;
    QVERIFY(join(student, server, QStringLiteral("student1")));
    QVERIFY(open(student, page));
    // The exact report: 202 events, namely UseSuccess, Clear and the 200 shapes in the order
    // written. A lost, repeated or reordered shape fails the comparison, which is made without a
    // further wait once open() has seen UseSuccess.
    QList<SharedObjectEvent> expected{ev(SharedObjectEvent::UseSuccess), ev(SharedObjectEvent::Clear)};
    for (int i = 0; i < kShapes; ++i)
        expected.append(ev(SharedObjectEvent::Change, QStringLiteral("shape#0,1,%1").arg(i),
                           QVariantMap{{QStringLiteral("index"), double(i)}}));
    QCOMPARE(student.eventsOf(page), expected);
    // Ties the recovery to the journal rather than to an ordinary save.
    QVERIFY(server.log().contains(QStringLiteral("journalled changes")));
}

void tst_ServerDurability::aFullDiskLeavesTheStoredObjectsAsTheyWere()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    // The disk is mounted between two runs, so the next one opens all its files on it.
    server.stop();
    const QString folder = QDir(server.dataDir()).filePath(QStringLiteral("sharedobjects"));
    SmallDisk disk(folder, 384);
    if (!disk.isMounted())
        QSKIP("a full disk of its own needs a tmpfs mount, which takes root");
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed, QStringLiteral("--persist")}),
             qPrintable(server.errorString()));
    const QString page = object(QStringLiteral("whiteboard_page_0_1"));
    const QString file = QDir(folder).filePath(SharedObjectPersistence::fileNameOf(page));
    const QString small = QStringLiteral("shape#0,1,0");
    const QString large = QStringLiteral("shape#0,1,1");
    // Its 2048 characters make any file that includes this shape longer than the one saved before
    // it, which the size check further down relies on.
    const QVariantMap laterShape{{QStringLiteral("text"), QString(2048, QLatin1Char('t'))}};

    FakeClassClient teacher;
    QVERIFY(joinAsHost(teacher, server));
    QVERIFY(open(teacher, page));
    teacher.write(page, small, QVariantMap{{QStringLiteral("index"), 0.0}});
    QVERIFY(succeeded(teacher, page, small));
    // A missing file has size 0, and the QFileInfo is built anew on each poll, so this waits for
    // the first save to appear.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file).size() > 0, kWaitMs);
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray good = saved.readAll();
    saved.close();

    // With the disk full, a change is still acknowledged and served, and the good file stays.
    QVERIFY(disk.fill());
    teacher.write(page, large, laterShape);
    QVERIFY(succeeded(teacher, page, large));
    // The failed save has to be seen first; otherwise the comparison could pass merely because no
    // save had been tried yet.
    QTRY_VERIFY_WITH_TIMEOUT(server.log().contains(QStringLiteral("could not save")), kWaitMs);
    // Opening by path again reads whatever file now bears the name, so a replacement would be
    // noticed too.
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), good);
    saved.close();
    // Equal bytes alone would not show that the file was whole when first read; decoding it does.
    QVERIFY(SharedObjectPersistence::decode(good));
    FakeClassClient student;
    QVERIFY(join(student, server, QStringLiteral("student1")));
    QVERIFY(open(student, page));
    QVERIFY(student.eventsOf(page).contains(ev(SharedObjectEvent::Change, large, laterShape)));

    // Once there is room again the server saves on its own, and the change outlives a restart.
    disk.makeRoom();
    // No further write is sent, so the file can only grow if the server retries the failed save by
    // itself.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file).size() > good.size(), kWaitMs);
    server.stop();
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed, QStringLiteral("--persist")}),
             qPrintable(server.errorString()));
    FakeClassClient later;
    QVERIFY(join(later, server, QStringLiteral("student2")));
    QVERIFY(open(later, page));
    QVERIFY(later.eventsOf(page).contains(ev(SharedObjectEvent::Change, large, laterShape)));
    // Ends the server while its folder is still mounted, since the disk is destroyed before the
    // server object.
    server.stop();
}

void tst_ServerDurability::aRecordingOnAFullDiskSaysSo()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    server.stop();
    SmallDisk disk(QDir(server.dataDir()).filePath(QStringLiteral("recordings")), 256);
    if (!disk.isMounted())
        QSKIP("a full disk of its own needs a tmpfs mount, which takes root");
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    FakeClassClient teacher;
    QVERIFY(join(teacher, server, QStringLiteral("teacher")));
    const QString name = QStringLiteral("audio#") + kRunning + QStringLiteral("#teacher#1");
    quint32 streamId = 0;
    // The callback writes to the local by reference; 0 stands for no answer yet.
    teacher.client.createStream([&](quint32 id) { streamId = id; });
    QTRY_VERIFY_WITH_TIMEOUT(streamId != 0, kWaitMs);
    teacher.client.publish(streamId, name);
    QTRY_VERIFY_WITH_TIMEOUT(teacher.streamCodes.contains(QStringLiteral("NetStream.Publish.Start")), kWaitMs);
    const auto announced = teacher.call(QStringLiteral("allowStream"), {name});
    QTRY_VERIFY_WITH_TIMEOUT(announced->answered, kWaitMs);
    QVERIFY(announced->ok);
    // 400 KiB of audio into a disk of 256 KiB.
    const QByteArray frame = QByteArray(1, '\xb2') + QByteArray(4095, 'a');
    for (int i = 0; i < 100; ++i)
        teacher.client.sendAudio(streamId, quint32(i * 20), frame);
    QTRY_VERIFY_WITH_TIMEOUT(teacher.streamCodes.contains(QStringLiteral("NetStream.Record.Failed")), kWaitMs);
    QVERIFY(teacher.streamCodes.contains(QStringLiteral("NetStream.Publish.Start")));
    // The failed recording must not have ended the stream: closing it is still answered as usual.
    teacher.client.closeStream(streamId);
    QTRY_VERIFY_WITH_TIMEOUT(teacher.streamCodes.contains(QStringLiteral("NetStream.Unpublish.Success")), kWaitMs);
    const QString log = server.log();
    QVERIFY2(log.contains(QStringLiteral("the disk is full")), qPrintable(log.right(2000)));
    // The failure has to be put down to the disk, not to a limit on the recording's size.
    QVERIFY(!log.contains(QStringLiteral("size bound")));
    server.stop();
    // What was recorded ends at a whole tag.
    const QString path = QDir(server.dataDir())
                             .filePath(QStringLiteral("recordings/") + kRunning + QStringLiteral("/media/") + name +
                                       QStringLiteral(".flv"));
    QFile flv(path);
    QVERIFY(flv.open(QIODevice::ReadOnly));
    // An FLV file opens with a 9-byte header and a 4-byte previous-tag size of zero, 13 bytes
    // before the first tag.
    const qint64 tags = flv.size() - 13;
    // Without this an empty recording would pass, as 0 divides evenly.
    QVERIFY(tags > 0);
    // Each tag is an 11-byte header, the 4096-byte frame and a 4-byte trailing size, 4111 bytes
    // together. At most 63 of the 100 fit into 256 KiB, and a tag cut short would leave a
    // remainder.
    QCOMPARE(tags % (11 + frame.size() + 4), 0);
}

QTEST_GUILESS_MAIN(tst_ServerDurability)
#include "tst_ServerDurability.moc"
