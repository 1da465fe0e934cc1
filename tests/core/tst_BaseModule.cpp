#include "core/eventmanager/BaseModule.h"
#include "core/eventmanager/BaseModuleEvent.h"
#include "core/model/GlobalModel.h"
#include "core/util/Singletons.h"
#include "core/vo/User.h"

#include <QtTest>

namespace {

/// Counts "grants_changed" on one module.
struct GrantsCounter
{
    explicit GrantsCounter(BaseModule *m)
    {
        m->addEventListener(BaseModuleEvent::GRANTS_CHANGED, [this](Event &) { ++count; });
    }
    int count = 0;
};

} // namespace

class tst_BaseModule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")}});
        m_user = new User;
        m_user->setUsername(QStringLiteral("teacher"));
        GlobalModel::getInstance()->setCurrentUser(m_user);
    }
    void cleanup()
    {
        Singletons::releaseAll();
        delete m_user;
        GlobalModel::setInitParams({});
    }

    void makeOwnerAlwaysRaisesOnce_data()
    {
        QTest::addColumn<bool>("ownerBefore");
        QTest::addColumn<bool>("grant");
        QTest::addColumn<bool>("ownerAfter");

        QTest::newRow("grant to an owner again") << true << true << true;
        QTest::newRow("withdraw from a non-member") << false << false << false;
    }
    void makeOwnerAlwaysRaisesOnce()
    {
        QFETCH(bool, ownerBefore);
        QFETCH(bool, grant);
        QFETCH(bool, ownerAfter);

        BaseModule area(GlobalModel::getInstance());
        if (ownerBefore)
            area.makeOwner(QStringLiteral("someone"));
        GrantsCounter counter(&area);
        area.makeOwner(QStringLiteral("someone"), grant);
        QCOMPARE(counter.count, 1);
        QCOMPARE(area.owners().contains(QStringLiteral("someone")), ownerAfter);
        QVERIFY(!area.hasPermission());
    }

    void globalOwnershipCascadesDownTheTree()
    {
        GlobalModel *global = GlobalModel::getInstance();
        BaseModule presenter(global);
        BaseModule tab(&presenter);
        BaseModule page(&tab);
        GrantsCounter g(global), p(&presenter), t(&tab), pg(&page);

        global->makeOwner(QStringLiteral("teacher"));

        QVERIFY(global->hasPermission());
        QVERIFY(presenter.hasPermission());
        QVERIFY(tab.hasPermission());
        QVERIFY(page.hasPermission());
        // The global area raises from its own recomputation and again from makeOwner.
        QCOMPARE(g.count, 2);
        QCOMPARE(p.count, 1);
        QCOMPARE(t.count, 1);
        QCOMPARE(pg.count, 1);
        QVERIFY(page.isUserOwner(m_user));
    }

    void ownOwnershipStopsTheWalk()
    {
        GlobalModel *global = GlobalModel::getInstance();
        BaseModule presenter(global);
        BaseModule tab(&presenter);
        global->makeOwner(QStringLiteral("teacher"));
        presenter.makeOwner(QStringLiteral("teacher"));
        GrantsCounter p(&presenter), t(&tab);

        global->makeOwner(QStringLiteral("teacher"), false);

        QVERIFY(!global->hasPermission());
        QVERIFY(presenter.hasPermission());
        QVERIFY(tab.hasPermission());
        QCOMPARE(p.count, 0);
        QCOMPARE(t.count, 0);
    }

    void childMadeAfterGrantStartsWithPermission()
    {
        GlobalModel::getInstance()->makeOwner(QStringLiteral("teacher"));
        BaseModule chat(GlobalModel::getInstance());
        QVERIFY(chat.hasPermission());
    }

    void nobodyOwnsInPlayback()
    {
        GlobalModel::releaseInstance();
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("playback")}});
        GlobalModel *global = GlobalModel::getInstance();
        global->setCurrentUser(m_user);
        BaseModule area(global);
        GrantsCounter counter(&area);

        area.makeOwner(QStringLiteral("teacher"));

        QVERIFY(area.owners().value(QStringLiteral("teacher")).toBool());
        QVERIFY(!area.isUserOwner(m_user));
        QVERIFY(!area.hasPermission());
        QCOMPARE(counter.count, 1);
    }

    void noUserMeansNoPermission()
    {
        GlobalModel::getInstance()->setCurrentUser(nullptr);
        BaseModule area(GlobalModel::getInstance());
        area.makeOwner(QStringLiteral("teacher"));
        QVERIFY(!area.hasPermission());
    }

private:
    User *m_user = nullptr;
};

QTEST_GUILESS_MAIN(tst_BaseModule)
#include "tst_BaseModule.moc"
