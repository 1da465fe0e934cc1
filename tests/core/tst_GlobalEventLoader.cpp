#include "core/eventmanager/GlobalEventLoader.h"
#include "core/eventmanager/GlobalSharedPropertyManager.h"
#include "core/model/GlobalModel.h"
#include "core/model/LayoutEvent.h"
#include "core/platform/RuntimeInfo.h"
#include "core/util/Singletons.h"
#include "core/vo/UserRole.h"
#include "playback/model/PlaybackModel.h"
#include "support/FakeMediaConnection.h"
#include "support/FakeScheduler.h"
#include "support/FakeShellViews.h"
#include "support/SessionFixture.h"

#include <QtTest>
#include <memory>

using Kind = SharedObjectSync::Kind;

class tst_GlobalEventLoader : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    std::unique_ptr<FakeShellViews> m_views;
    std::unique_ptr<FakeMediaConnection> m_connection;
    SessionFixture m_fixture;

    GlobalModel *start(const QString &mode, int role, const QString &runtime = QStringLiteral("LNX 6.1"))
    {
        RuntimeInfo::setVersionText(runtime);
        GlobalModel::setInitParams(
            {{QStringLiteral("mode"), mode}, {QStringLiteral("platform"), QStringLiteral("web")}});
        GlobalModel *m = GlobalModel::getInstance();
        m_fixture.install(m, QStringLiteral("alice"), role);
        return m;
    }

    /// Feeds one key to the model's loader as a report would.
    static void apply(GlobalModel *m, const QString &slot, const QVariant &value)
    {
        GlobalEventLoader loader(m);
        OzoEvent e;
        loader.handleEvent(e.initByKey(slot, value));
    }

private Q_SLOTS:
    void init()
    {
        m_scheduler = std::make_unique<FakeScheduler>();
        m_views = std::make_unique<FakeShellViews>();
        m_connection = std::make_unique<FakeMediaConnection>();
        m_connection->install();
    }
    void cleanup()
    {
        Singletons::releaseAll();
        m_connection.reset();
        m_views.reset();
        m_scheduler.reset();
        m_fixture.reset();
        RuntimeInfo::setVersionText(QString());
        GlobalModel::setInitParams({});
    }

    void ownerKeys_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("aliceOwner");
        QTest::addColumn<bool>("bobOwner");
        QTest::newRow("alice true") << "owner#alice" << QVariant(QStringLiteral("true")) << true << false;
        QTest::newRow("alice boolean true") << "owner#alice" << QVariant(true) << true << false;
        QTest::newRow("alice false") << "owner#alice" << QVariant(QStringLiteral("false")) << false << false;
        QTest::newRow("alice deleted") << "owner#alice" << QVariant() << false << false;
        QTest::newRow("bob true") << "owner#bob" << QVariant(QStringLiteral("true")) << false << true;
        QTest::newRow("unknown prefix") << "shape#1" << QVariant(QStringLiteral("true")) << false << false;
    }
    void ownerKeys()
    {
        QFETCH(QString, slot);
        QFETCH(QVariant, value);
        QFETCH(bool, aliceOwner);
        QFETCH(bool, bobOwner);
        GlobalModel *m = start(QStringLiteral("live"), UserRole::STUDENT);
        apply(m, slot, value);
        QCOMPARE(m->owners().value(QStringLiteral("alice")).toBool(), aliceOwner);
        QCOMPARE(m->owners().value(QStringLiteral("bob")).toBool(), bobOwner);
        QCOMPARE(m->hasPermission(), aliceOwner); // alice is the current user
    }

    void layoutKey_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("raised");
        QTest::newRow("web") << "LNX 6.1"
                             << "lobby_layout" << 1;
        QTest::newRow("phone") << "AND 13"
                               << "mobile_layout" << 0;
    }
    void layoutKey()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, layout);
        QFETCH(int, raised);
        GlobalModel *m = start(QStringLiteral("live"), UserRole::STUDENT, runtime);
        int events = 0;
        m->addEventListener(LayoutEvent::LAYOUT_CHANGED, [&](Event &) { ++events; });
        apply(m, QStringLiteral("layout#"), QStringLiteral("lobby_layout"));
        QCOMPARE(m->layoutName(), layout);
        QCOMPARE(events, raised);
    }

    void firstReportByRole_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("teacher") << UserRole::TEACHER
                                 << QStringList{QStringLiteral("owner#alice"), QStringLiteral("layout#")};
        QTest::newRow("student") << UserRole::STUDENT << QStringList{QStringLiteral("layout#")};
        QTest::newRow("administrator") << UserRole::ADMIN << QStringList{QStringLiteral("layout#")};
    }
    void firstReportByRole()
    {
        QFETCH(int, role);
        QFETCH(QStringList, writes);
        GlobalModel *m = start(QStringLiteral("live"), role);
        m->mSharedPropertyManager()->changeLayout(QStringLiteral("lobby_layout")); // queued
        m->initComponents();
        m_scheduler->advance(1000);
        QCOMPARE(m_connection->calls.size(), 1);
        QCOMPARE(m_connection->calls[0].args.at(1), QVariant(QStringLiteral("C1_3_D_global")));
        m_connection->answer(0);
        FakeSharedObject *object = m_connection->lastObject();
        object->serverSet(QStringLiteral("owner#bob"), QStringLiteral("true"));
        int grantsWhenFirstApplied = -1;
        QStringList writtenBeforeApply;
        m->addEventListener(QStringLiteral("grants_changed"), [&](Event &) {
            if (grantsWhenFirstApplied < 0) {
                grantsWhenFirstApplied = 1;
                for (const auto &w : object->writes)
                    writtenBeforeApply << w.first;
            }
        });
        object->report({{Kind::Clear, QString()}, {Kind::Change, QStringLiteral("owner#bob")}});

        QStringList slots;
        for (const auto &w : object->writes)
            slots << w.first;
        QCOMPARE(slots, writes);
        QCOMPARE(writtenBeforeApply, writes); // everything went out before the report's keys applied
        if (role == UserRole::TEACHER)
            QCOMPARE(object->writes.first().second, QVariant(QStringLiteral("true")));
        QVERIFY(m->connected());
        QVERIFY(m->view()->isEnabled());
        QVERIFY(m->owners().value(QStringLiteral("bob")).toBool());
        QVERIFY(!m->hasPermission()); // alice's own key has not come back yet

        object->report({{Kind::Success, QStringLiteral("owner#alice")}});
        QCOMPARE(m->hasPermission(), role == UserRole::TEACHER);
    }

    void playbackGrantsNobody()
    {
        GlobalModel *m = start(QStringLiteral("playback"), UserRole::TEACHER);
        BaseModule child(m);
        apply(m, QStringLiteral("owner#alice"), QStringLiteral("true"));
        QVERIFY(m->owners().value(QStringLiteral("alice")).toBool());
        QVERIFY(!m->hasPermission());
        QVERIFY(!child.hasPermission());
    }
};

QTEST_MAIN(tst_GlobalEventLoader)
#include "tst_GlobalEventLoader.moc"
