// The login throttle on a fake clock: free attempts, the growing wait, parallel guesses, the
// ceiling, and forgetting, so a real user is slowed down but never locked out.
#include "server/web/LoginThrottle.h"

#include <QTest>

using ozo::server::LoginThrottle;

class tst_LoginThrottle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void delayGrowsWithFailures_data();
    void delayGrowsWithFailures();
    void waitRunsFromTheLastFailure();
    void parallelGuessesWaitToo();
    void successAndQuietForget();
    void keysAreUserAndAddress();
    void tableIsBounded();
};

void tst_LoginThrottle::delayGrowsWithFailures_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<qint64>("delayMs");
    QTest::newRow("none") << 0 << qint64(0);
    QTest::newRow("last free one") << LoginThrottle::kFreeAttempts - 1 << qint64(0);
    QTest::newRow("first held") << LoginThrottle::kFreeAttempts << LoginThrottle::kFirstDelayMs;
    QTest::newRow("doubled") << LoginThrottle::kFreeAttempts + 1 << 2 * LoginThrottle::kFirstDelayMs;
    QTest::newRow("doubled again") << LoginThrottle::kFreeAttempts + 2 << 4 * LoginThrottle::kFirstDelayMs;
    QTest::newRow("at the ceiling") << LoginThrottle::kFreeAttempts + 12 << LoginThrottle::kMaxDelayMs;
    QTest::newRow("far past it") << 100000 << LoginThrottle::kMaxDelayMs;
}

void tst_LoginThrottle::delayGrowsWithFailures()
{
    QFETCH(int, failures);
    QFETCH(qint64, delayMs);
    QCOMPARE(LoginThrottle::delayAfter(failures), delayMs);

    // The same through the throttle, one failed attempt after the other on a clock that stands.
    qint64 now = 1000;
    LoginThrottle throttle([&now] { return now; });
    const QString key = LoginThrottle::keyOf(QStringLiteral("teacher"), QStringLiteral("10.0.0.1"));
    for (int i = 0; i < qMin(failures, 40); ++i) {
        throttle.begin(key);
        throttle.failed(key);
    }
    if (failures <= 40)
        QCOMPARE(throttle.begin(key), delayMs);
}

void tst_LoginThrottle::waitRunsFromTheLastFailure()
{
    qint64 now = 0;
    LoginThrottle throttle([&now] { return now; });
    const QString key = LoginThrottle::keyOf(QStringLiteral("teacher"), QStringLiteral("10.0.0.1"));
    for (int i = 0; i < LoginThrottle::kFreeAttempts + 1; ++i) {
        throttle.begin(key);
        throttle.failed(key);
    }
    now += 300; // part of the 1000 ms wait has passed
    QCOMPARE(throttle.begin(key), 2 * LoginThrottle::kFirstDelayMs - 300);
    throttle.failed(key);
    now += 5000;
    QCOMPARE(throttle.begin(key), 0); // the 2000 ms after that failure are over
}

void tst_LoginThrottle::parallelGuessesWaitToo()
{
    qint64 now = 0;
    LoginThrottle throttle([&now] { return now; });
    const QString key = LoginThrottle::keyOf(QStringLiteral("student2"), QStringLiteral("10.0.0.1"));
    // Attempts still being checked count: the fourth of a burst already waits.
    QList<qint64> waits;
    for (int i = 0; i < 6; ++i)
        waits.append(throttle.begin(key));
    QCOMPARE(waits, (QList<qint64>{0, 0, 0, 500, 1000, 2000}));
}

void tst_LoginThrottle::successAndQuietForget()
{
    qint64 now = 0;
    LoginThrottle throttle([&now] { return now; });
    const QString key = LoginThrottle::keyOf(QStringLiteral("teacher"), QStringLiteral("10.0.0.1"));
    for (int i = 0; i < 20; ++i) {
        throttle.begin(key);
        throttle.failed(key);
    }
    QCOMPARE(throttle.begin(key), LoginThrottle::kMaxDelayMs); // slowed down, never refused
    throttle.succeeded(key);
    QCOMPARE(throttle.begin(key), 0);
    throttle.failed(key);

    const QString other = LoginThrottle::keyOf(QStringLiteral("student1"), QStringLiteral("10.0.0.1"));
    for (int i = 0; i < 20; ++i) {
        throttle.begin(other);
        throttle.failed(other);
    }
    now += LoginThrottle::kForgetAfterMs;
    QCOMPARE(throttle.begin(other), 0);
}

void tst_LoginThrottle::keysAreUserAndAddress()
{
    qint64 now = 0;
    LoginThrottle throttle([&now] { return now; });
    const QString guessed = LoginThrottle::keyOf(QStringLiteral("teacher"), QStringLiteral("10.0.0.66"));
    for (int i = 0; i < 10; ++i) {
        throttle.begin(guessed);
        throttle.failed(guessed);
    }
    QVERIFY(throttle.begin(guessed) > 0);
    throttle.failed(guessed);
    // The same user from his own address, and another user from the guesser's, are not held.
    QCOMPARE(throttle.begin(LoginThrottle::keyOf(QStringLiteral("teacher"), QStringLiteral("10.0.0.1"))), 0);
    QCOMPARE(throttle.begin(LoginThrottle::keyOf(QStringLiteral("student1"), QStringLiteral("10.0.0.66"))), 0);
}

void tst_LoginThrottle::tableIsBounded()
{
    qint64 now = 0;
    LoginThrottle throttle([&now] { return now; });
    for (int i = 0; i < LoginThrottle::kMaxEntries + 500; ++i) {
        const QString key = LoginThrottle::keyOf(QStringLiteral("ghost%1").arg(i), QStringLiteral("10.0.0.1"));
        throttle.begin(key);
        throttle.failed(key);
        ++now;
    }
    QVERIFY(throttle.size() <= LoginThrottle::kMaxEntries);
}

QTEST_GUILESS_MAIN(tst_LoginThrottle)
#include "tst_LoginThrottle.moc"
