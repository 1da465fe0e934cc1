#include "core/util/AreaSingleton.h"
#include "core/util/Singletons.h"

#include <QStringList>
#include <QTest>

namespace {

QStringList g_destroyed;

class Lower : public AreaSingleton<Lower>
{
    friend class AreaSingleton<Lower>;
    Lower() { adopt(this); }
    ~Lower() { g_destroyed << QStringLiteral("lower"); }
};

/// Asks for Lower before it adopts itself, as an area asks for the model above it.
class Upper : public AreaSingleton<Upper>
{
    friend class AreaSingleton<Upper>;
    Upper() : m_lower(Lower::getInstance()) { adopt(this); }
    ~Upper() { g_destroyed << QStringLiteral("upper"); }
    Lower *m_lower;
};

/// Made in two steps, and without adopt: joins the registry when getInstance has made it.
class TwoStep : public AreaSingleton<TwoStep>
{
    friend class AreaSingleton<TwoStep>;
    TwoStep() = default;
    ~TwoStep() { g_destroyed << QStringLiteral("twoStep"); }
    static void onCreated(TwoStep *made) { made->m_built = existingInstance() == made; }

public:
    bool m_built = false;
};

/// Asks for Lower in its destructor, after Lower is gone.
class Reviving : public AreaSingleton<Reviving>
{
    friend class AreaSingleton<Reviving>;
    Reviving() { adopt(this); }
    ~Reviving()
    {
        g_destroyed << QStringLiteral("reviving");
        Lower::getInstance();
    }
};

/// Takes an argument, as a layout takes its root view.
class WithArgument : public AreaSingleton<WithArgument>
{
    friend class AreaSingleton<WithArgument>;
    explicit WithArgument(int value) : m_value(value) {}

public:
    static WithArgument *getInstance(int value) { return makeInstance(value); }
    int m_value;
};

} // namespace

/// The registry behind every getInstance(): release order, single release and what a destructor
/// makes again.
class tst_Singletons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { g_destroyed.clear(); }
    void cleanup()
    {
        Singletons::releaseAll();
        QCOMPARE(Singletons::count(), 0);
    }

    void releaseAllTakesTheNewestFirst()
    {
        Upper::getInstance();
        TwoStep::getInstance();
        QCOMPARE(Singletons::count(), 3);

        Singletons::releaseAll();

        QCOMPARE(g_destroyed,
                 (QStringList{QStringLiteral("twoStep"), QStringLiteral("upper"), QStringLiteral("lower")}));
        QVERIFY(!Lower::existingInstance());
        QVERIFY(!Upper::existingInstance());
        QVERIFY(!TwoStep::existingInstance());
    }

    void secondStepSeesTheInstance() { QVERIFY(TwoStep::getInstance()->m_built); }

    void releasedAloneLeavesTheRegistry()
    {
        Lower *first = Lower::getInstance();
        QCOMPARE(Lower::getInstance(), first);
        Lower::releaseInstance();
        Lower::releaseInstance(); // a second release is harmless
        QCOMPARE(g_destroyed, QStringList{QStringLiteral("lower")});
        QCOMPARE(Singletons::count(), 0);

        Lower::getInstance();
        QCOMPARE(Singletons::count(), 1);
    }

    void whatADestructorMakesAgainIsReleasedToo()
    {
        Lower::getInstance();
        Reviving::getInstance();
        Lower::releaseInstance();

        Singletons::releaseAll();

        QCOMPARE(g_destroyed,
                 (QStringList{QStringLiteral("lower"), QStringLiteral("reviving"), QStringLiteral("lower")}));
        QVERIFY(!Lower::existingInstance());
    }

    void argumentsOfTheFirstCallWin()
    {
        QCOMPARE(WithArgument::getInstance(7)->m_value, 7);
        QCOMPARE(WithArgument::getInstance(9)->m_value, 7);
        WithArgument::releaseInstance();
        QCOMPARE(WithArgument::getInstance(9)->m_value, 9);
    }
};

QTEST_GUILESS_MAIN(tst_Singletons)
#include "tst_Singletons.moc"
