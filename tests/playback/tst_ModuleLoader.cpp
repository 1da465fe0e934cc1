#include "RecordedFiles.h"
#include "core/eventmanager/BaseModule.h"
#include "core/eventmanager/BaseModuleEvent.h"
#include "core/eventmanager/SharedPropertyManager.h"
#include "core/model/GlobalModel.h"
#include "core/util/Singletons.h"
#include "core/vo/ClassMode.h"
#include "core/vo/ClassSession.h"
#include "playback/loader/BasePlaybackModuleLoader.h"
#include "playback/loader/ModuleLoaderRegistry.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "playback/loader/OnlinePlaybackFactory.h"
#include "playback/model/PlaybackMode.h"
#include "playback/model/PlaybackModel.h"
#include "support/FakeEventLoader.h"
#include "support/FakeScheduler.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using RecordedFiles::Record;

Q_DECLARE_METATYPE(QList<Record>)

namespace {

/// "key=value@time" of each change handed over, in order.
QStringList handedOver(const FakeEventLoader &loader, int from = 0)
{
    QStringList out;
    for (int i = from; i < loader.handled.size(); ++i) {
        const auto &h = loader.handled.at(i);
        QString value = h.event.value().toString();
        if (h.event.value().typeId() == QMetaType::QVariantMap) {
            const QVariantMap m = h.event.value().toMap();
            QStringList parts;
            for (auto it = m.cbegin(); it != m.cend(); ++it)
                parts << it.key() + u':' + it.value().toString();
            value = u'{' + parts.join(u',') + u'}';
        }
        out << h.event.key() + u'=' + value + u'@' + QString::number(h.timeStamp);
    }
    return out;
}

} // namespace

/// The module loaders of a saved session, on the offline source and the fake clock: what each step
/// hands the area's event loader, one loader per area object, and damaged or missing files.
class tst_ModuleLoader : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ClassSession> m_session;
    std::unique_ptr<OfflinePlaybackFactory> m_factory;

    QString sessionName() const { return m_session->getName(); }

    void writeEvents(const QString &area, const QByteArray &bytes)
    {
        QVERIFY(RecordedFiles::writeFile(RecordedFiles::eventFile(m_dir->path(), sessionName(), area), bytes));
    }

private Q_SLOTS:
    void init()
    {
        m_scheduler = std::make_unique<FakeScheduler>();
        m_dir = std::make_unique<QTemporaryDir>();
        GlobalModel::setInitParams({{u"mode"_s, ClassMode::PLAYBACK}});
        m_session = std::make_unique<ClassSession>();
        m_session->setCourseCode(u"C1"_s);
        m_session->setGroupNo(3);
        m_session->setDatetime(u"D"_s);
        GlobalModel::getInstance()->setSession(m_session.get());
        OfflinePlaybackFactory::setBaseFile(m_dir->path());
        m_factory = std::make_unique<OfflinePlaybackFactory>();
        PlaybackModel *clock = PlaybackModel::getInstance();
        clock->setMode(PlaybackMode::OFFLINE);
        clock->setLoaderFactory(m_factory.get());
    }
    void cleanup()
    {
        Singletons::releaseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_factory.reset();
        m_session.reset();
        m_dir.reset();
        GlobalModel::setInitParams({});
        OfflinePlaybackFactory::setBaseFile(QString());
        m_scheduler.reset();
    }

    // Each step hands over every recorded key changed since the previous one, once, with its last
    // value and time stamp; a step backwards empties the area and hands over the state at the new time.
    void steps_data()
    {
        QTest::addColumn<QList<Record>>("records");
        QTest::addColumn<QList<double>>("targets");
        QTest::addColumn<QList<QStringList>>("expected"); // per target
        QTest::addColumn<int>("resets");

        const QList<Record> three{{u"a#1"_s, 1000, u"x"_s, {}},
                                  {u"a#1"_s, 5000, u"y"_s, {}},
                                  {u"a#1"_s, 11000, u"z"_s, {}},
                                  {u"b#"_s, 12000, 7.0, {}},
                                  {u"b#"_s, 13000, 8.0, {}}};
        QTest::newRow("first tick at 12 s: each key once, its last value")
            << three << QList<double>{12000} << QList<QStringList>{{u"a#1=z@11000"_s, u"b#=7@12000"_s}} << 0;
        QTest::newRow("two steps without new records hand over nothing")
            << three << QList<double>{12000, 12500, 12900}
            << QList<QStringList>{{u"a#1=z@11000"_s, u"b#=7@12000"_s}, {}, {}} << 0;
        QTest::newRow("the same target again hands over nothing and resets nothing")
            << three << QList<double>{5000, 5000} << QList<QStringList>{{u"a#1=y@5000"_s}, {}} << 0;
        QTest::newRow("one ms back resets and rebuilds")
            << three << QList<double>{5000, 4999} << QList<QStringList>{{u"a#1=y@5000"_s}, {u"a#1=x@1000"_s}} << 1;
        QTest::newRow("equal time stamps are taken in one step, the target included")
            << QList<Record>{{u"a#"_s, 2000, 1.0, {}}, {u"b#"_s, 2000, 2.0, {}}, {u"c#"_s, 2001, 3.0, {}}}
            << QList<double>{2000} << QList<QStringList>{{u"a#=1@2000"_s, u"b#=2@2000"_s}} << 0;
        QTest::newRow("@k and k are two keys, both handed over")
            << QList<Record>{{u"@k#1"_s, 100, u"t"_s, {}}, {u"k#1"_s, 100, u"p"_s, {}}} << QList<double>{100}
            << QList<QStringList>{{u"k#1=t@100"_s, u"k#1=p@100"_s}} << 0;
        QTest::newRow("an internalValue record hands over its further fields")
            << QList<Record>{{u"s#1"_s, 10, {}, QVariantMap{{u"x"_s, 1.0}, {u"y"_s, u"two"_s}}}} << QList<double>{10}
            << QList<QStringList>{{u"s#1={x:1,y:two}@10"_s}} << 0;
        QTest::newRow("a record out of order holds back those behind it")
            << QList<Record>{{u"a#"_s, 100, 1.0, {}}, {u"b#"_s, 900, 2.0, {}}, {u"c#"_s, 200, 3.0, {}}}
            << QList<double>{500, 1000} << QList<QStringList>{{u"a#=1@100"_s}, {u"b#=2@900"_s, u"c#=3@200"_s}} << 0;
        QTest::newRow("an empty file hands over nothing")
            << QList<Record>{} << QList<double>{0, 5000} << QList<QStringList>{{}, {}} << 0;
    }
    void steps()
    {
        QFETCH(QList<Record>, records);
        QFETCH(QList<double>, targets);
        QFETCH(QList<QStringList>, expected);
        QFETCH(int, resets);
        writeEvents(u"chat"_s, RecordedFiles::events(records));
        BaseModule area;
        FakeEventLoader events;
        m_factory->createModuleLoader(&area, u"chat"_s, &events);
        BasePlaybackModuleLoader *loader = ModuleLoaderRegistry::getInstance()->loaderOf(&area, u"chat"_s);
        QVERIFY(loader && loader->isLoaded());
        QVERIFY(area.connected());
        QVERIFY(!PlaybackModel::getInstance()->holds().contains(u"chat"_s));
        for (int i = 0; i < targets.size(); ++i) {
            const int before = events.handled.size();
            loader->seek(targets[i]);
            QCOMPARE(handedOver(events, before), expected[i]);
        }
        QCOMPARE(events.resetCalls, resets);
    }

    // The clock drives the loader on its tick, after the clock has advanced.
    void followsTheClockTick()
    {
        writeEvents(u"note"_s, RecordedFiles::events({{u"n#"_s, 100, u"a"_s, {}}, {u"n#"_s, 400, u"b"_s, {}}}));
        BaseModule area;
        FakeEventLoader events;
        PlaybackModel *clock = PlaybackModel::getInstance();
        clock->setTotalTime(1000);
        m_factory->createModuleLoader(&area, u"note"_s, &events);
        clock->play();
        m_scheduler->advance(250);
        QCOMPARE(handedOver(events), QStringList{u"n#=a@100"_s});
        m_scheduler->advance(250);
        QCOMPARE(handedOver(events, 1), QStringList{u"n#=b@400"_s});
        // Paused, a write of the position does not reach the area until the clock runs.
        clock->pause();
        clock->setElapsedTime(0);
        QCOMPARE(events.resetCalls, 0);
        clock->play();
        m_scheduler->advance(250); // the position moves to 250, behind the last step at 500
        QCOMPARE(events.resetCalls, 1);
        QCOMPARE(handedOver(events, 2), QStringList{u"n#=a@100"_s});
    }

    // A damaged file: the records before the first bad one are applied, the rest never.
    void damagedFileKeepsWhatCameBefore_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("unknown marker") << QByteArray("\xff\x01\x02", 3);
        QTest::newRow("cut in the middle of a record") << RecordedFiles::record({u"c#"_s, 300, u"lost"_s, {}}).left(9);
        QTest::newRow("a record without its key") << [] {
            ozo::amf::Amf0Writer w;
            w.write(QVariantMap{{u"timeStamp"_s, 300.0}, {u"value"_s, 1.0}});
            return w.take();
        }();
        QTest::newRow("not an object") << [] {
            ozo::amf::Amf0Writer w;
            w.write(5.0);
            return w.take();
        }();
    }
    void damagedFileKeepsWhatCameBefore()
    {
        QFETCH(QByteArray, tail);
        const QByteArray good = RecordedFiles::events({{u"a#"_s, 100, 1.0, {}}, {u"b#"_s, 200, 2.0, {}}});
        writeEvents(u"media"_s, good + tail + RecordedFiles::record({u"z#"_s, 250, 9.0, {}}));
        BaseModule area;
        FakeEventLoader events;
        m_factory->createModuleLoader(&area, u"media"_s, &events);
        BasePlaybackModuleLoader *loader = ModuleLoaderRegistry::getInstance()->loaderOf(&area, u"media"_s);
        QVERIFY(loader->isLoaded());
        QVERIFY(loader->file().damaged());
        QCOMPARE(loader->file().validBytes(), good.size());
        loader->seek(10000);
        QCOMPARE(handedOver(events), (QStringList{u"a#=1@100"_s, u"b#=2@200"_s}));
    }

    // Records are values of their own: a long file of object values is read to its end, however
    // many objects it holds together.
    void aLongFileIsReadWhole()
    {
        QList<Record> records;
        for (int i = 0; i < 40000; ++i)
            records.append({u"message#%1"_s.arg(i), double(i), QVariantMap{{u"message"_s, u"m"_s}}, {}});
        writeEvents(u"chat"_s, RecordedFiles::events(records));
        BaseModule area;
        FakeEventLoader events;
        m_factory->createModuleLoader(&area, u"chat"_s, &events);
        BasePlaybackModuleLoader *loader = ModuleLoaderRegistry::getInstance()->loaderOf(&area, u"chat"_s);
        QVERIFY(!loader->file().damaged());
        QCOMPARE(loader->file().size(), 40000);
    }

    void missingFileLetsTheClockGo()
    {
        BaseModule area;
        FakeEventLoader events;
        PlaybackModel *clock = PlaybackModel::getInstance();
        clock->play();
        m_factory->createModuleLoader(&area, u"pointer"_s, &events);
        QVERIFY(clock->holds().isEmpty());
        QVERIFY(clock->running());
        QVERIFY(!area.connected());
        BasePlaybackModuleLoader *loader = ModuleLoaderRegistry::getInstance()->loaderOf(&area, u"pointer"_s);
        QVERIFY(loader && loader->isSettled() && !loader->isLoaded());
    }

    // A new request of the same area object replaces its loader: the old one follows the clock no more.
    void oneLoaderPerAreaObject()
    {
        writeEvents(u"whiteboard_page_1_1"_s, RecordedFiles::events({{u"shape#1"_s, 100, u"a"_s, {}}}));
        BaseModule page;
        BaseModule otherPage;
        FakeEventLoader events;
        FakeEventLoader otherEvents;
        PlaybackModel *clock = PlaybackModel::getInstance();
        clock->setTotalTime(10000);
        m_factory->createModuleLoader(&page, u"whiteboard_page_1_1"_s, &events);
        m_factory->createModuleLoader(&page, u"whiteboard_page_1_1"_s, &events);
        m_factory->createModuleLoader(&otherPage, u"whiteboard_page_1_1"_s, &otherEvents);
        QCOMPARE(ModuleLoaderRegistry::getInstance()->count(), 2);
        clock->play();
        m_scheduler->advance(250);
        QCOMPARE(handedOver(events), QStringList{u"shape#1=a@100"_s});
        QCOMPARE(otherEvents.handled.size(), 1);
    }

    // An online file still on its way when the area asks again: the new loader holds the clock
    // until its own file is there; the old one lets go of nothing that is not its own.
    void aRepeatedRequestKeepsTheClockHeld()
    {
        QTcpServer silent; // takes the requests and never answers
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        QList<QTcpSocket *> held;
        connect(&silent, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *s = silent.nextPendingConnection())
                held << s;
        });
        OnlinePlaybackFactory::setBaseURL(u"http://127.0.0.1:%1/repo"_s.arg(silent.serverPort()));
        OnlinePlaybackFactory online;
        PlaybackModel *clock = PlaybackModel::getInstance();
        clock->setMode(PlaybackMode::ONLINE);
        clock->setLoaderFactory(&online);
        BaseModule area;
        FakeEventLoader events;
        clock->play();
        online.createModuleLoader(&area, u"chat"_s, &events);
        online.createModuleLoader(&area, u"chat"_s, &events);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(clock->holds(), QStringList{u"chat"_s});
        QVERIFY(!clock->running());
        ModuleLoaderRegistry::releaseInstance();
        QVERIFY(clock->holds().isEmpty());
        QVERIFY(clock->running());
        OnlinePlaybackFactory::setBaseURL(QString());
    }

    // In playback the area's writer asks the installed source; closing the object drops its loader.
    void disconnectDropsTheLoader()
    {
        writeEvents(u"chat"_s,
                    RecordedFiles::events({{u"message#0"_s, 100, u"hi"_s, {}}, {u"message#1"_s, 600, u"yo"_s, {}}}));
        BaseModule area;
        FakeEventLoader events;
        SharedPropertyManager writer(&area, u"chat"_s, true, &events);
        writer.connect();
        QVERIFY(ModuleLoaderRegistry::getInstance()->loaderOf(&area, u"chat"_s));
        PlaybackModel *clock = PlaybackModel::getInstance();
        clock->play();
        m_scheduler->advance(250);
        QCOMPARE(events.handled.size(), 1);
        writer.disconnect();
        QVERIFY(!ModuleLoaderRegistry::getInstance()->loaderOf(&area, u"chat"_s));
        m_scheduler->advance(1000);
        QCOMPARE(events.handled.size(), 1);
    }

    // A package opened after a live start: the session area's writer follows the class mode the
    // model has now, not the one it was made with, and replays.
    void theSessionWriterFollowsTheClassMode()
    {
        Singletons::releaseAll();
        // The hooks went with the models: this case keeps its clock and its folder.
        Scheduler::install(m_scheduler.get());
        OfflinePlaybackFactory::setBaseFile(m_dir->path());
        GlobalModel::setInitParams({{u"mode"_s, ClassMode::LIVE}});
        GlobalModel *global = GlobalModel::getInstance();
        global->setSession(m_session.get());
        global->setClassMode(ClassMode::PLAYBACK);
        writeEvents(u"global"_s, RecordedFiles::events({{u"owner#teacher"_s, 10, true, {}}}));
        PlaybackModel *clock = PlaybackModel::getInstance();
        clock->setMode(PlaybackMode::OFFLINE);
        clock->setLoaderFactory(m_factory.get());
        global->sharedPropertyManager()->connect();
        BasePlaybackModuleLoader *loader = ModuleLoaderRegistry::getInstance()->loaderOf(global, u"global"_s);
        QVERIFY(loader && loader->isLoaded());
    }

    // An area that goes takes its loader along; nothing ticks into a deleted area.
    void anAreaThatGoesTakesItsLoader()
    {
        writeEvents(u"chat"_s, RecordedFiles::events({{u"message#0"_s, 100, u"hi"_s, {}}}));
        auto area = std::make_unique<BaseModule>();
        auto events = std::make_unique<FakeEventLoader>();
        m_factory->createModuleLoader(area.get(), u"chat"_s, events.get());
        area.reset();
        events.reset();
        PlaybackModel::getInstance()->play();
        m_scheduler->advance(500);
        QCOMPARE(ModuleLoaderRegistry::getInstance()->count(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_ModuleLoader)
#include "tst_ModuleLoader.moc"
