// The web side's login table in process: one user's logins never end another user's, a full table
// refuses a login, and the table kept in a file (digests only) comes back after a restart with
// the sessions that have not expired.
#include "server/web/WebSessionStore.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using ozo::server::WebSessionStore;

class tst_WebSessionStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneUsersLoginsNeverEndAnothers();
    void aFullTableRefusesALogin();
    void sessionsOutliveARestart();
    void expiredAndBrokenEntriesAreNotKept_data();
    void expiredAndBrokenEntriesAreNotKept();
};

void tst_WebSessionStore::oneUsersLoginsNeverEndAnothers()
{
    WebSessionStore store;
    // The teacher logs in first, so his is the oldest session in the table and would be the first
    // to go if room were made without regard to the user.
    const QByteArray teacher = store.create(QStringLiteral("teacher"));
    QVERIFY(!teacher.isEmpty());
    QList<QByteArray> student;
    // Ten more logins than the whole table holds: without a bound per user, this loop alone would
    // fill every place.
    for (int i = 0; i < WebSessionStore::kMaxSessions + 10; ++i)
        student << store.create(QStringLiteral("student1"));
    QCOMPARE(store.userOf(teacher), QStringLiteral("teacher"));
    QCOMPARE(store.sessionsOf(QStringLiteral("student1")), WebSessionStore::kMaxSessionsPerUser);
    // The one session beyond the student's share is the teacher's.
    QCOMPARE(store.size(), WebSessionStore::kMaxSessionsPerUser + 1);
    // The student's newest logins hold, his oldest gave way.
    QCOMPARE(store.userOf(student.last()), QStringLiteral("student1"));
    QVERIFY(store.userOf(student.first()).isEmpty());
}

void tst_WebSessionStore::aFullTableRefusesALogin()
{
    WebSessionStore store;
    // The bound per user has to divide the table's bound evenly. With a remainder, the loops below
    // would stop short of kMaxSessions and the size check would fail.
    const int users = WebSessionStore::kMaxSessions / WebSessionStore::kMaxSessionsPerUser;
    QByteArray first;
    for (int u = 0; u < users; ++u) {
        for (int i = 0; i < WebSessionStore::kMaxSessionsPerUser; ++i) {
            const QByteArray token = store.create(QStringLiteral("user%1").arg(u));
            QVERIFY(!token.isEmpty());
            if (first.isEmpty())
                first = token;
        }
    }
    QCOMPARE(store.size(), WebSessionStore::kMaxSessions);
    // The latecomer has no older login of his own to give way, so he gets an empty token. The next
    // check shows that the refusal cost the oldest session nothing.
    QVERIFY(store.create(QStringLiteral("latecomer")).isEmpty());
    QCOMPARE(store.userOf(first), QStringLiteral("user0"));
    // A user at his own bound still logs in again, in place of his oldest login.
    QVERIFY(!store.create(QStringLiteral("user0")).isEmpty());
    QVERIFY(store.userOf(first).isEmpty());
}

void tst_WebSessionStore::sessionsOutliveARestart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sessions.json"));
    QByteArray token;
    {
        // The inner scope ends the first store before its file is read, as a restart would.
        WebSessionStore store(file);
        QString error;
        QVERIFY(store.load(&error)); // no file yet: an empty table
        token = store.create(QStringLiteral("teacher"));
    }
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY(!bytes.contains(token));
    // The file names a session by the SHA-256 of its token in lower-case hex, so a token can be
    // looked up by hashing it but not read back.
    QVERIFY(bytes.contains(QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex()));
    // Only the read bits of the group and of others are masked out and compared with none; the
    // owner's own bits are left open.
    QCOMPARE(saved.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());

    // The second store shares nothing with the first but the path, so the token can be known to it
    // only through the file.
    WebSessionStore again(file);
    QString error;
    QVERIFY2(again.load(&error), qPrintable(error));
    QCOMPARE(again.userOf(token), QStringLiteral("teacher"));
}

void tst_WebSessionStore::expiredAndBrokenEntriesAreNotKept_data()
{
    QTest::addColumn<qint64>("ageSecs");
    QTest::addColumn<QString>("digest"); ///< empty: the token's own
    QTest::addColumn<bool>("kept");
    QTest::newRow("fresh") << qint64(60) << QString() << true;
    // The minute of margin keeps a slow run from crossing the lifetime between writing the entry
    // and looking it up.
    QTest::newRow("nearly expired") << qint64(WebSessionStore::kLifetimeSecs - 60) << QString() << true;
    QTest::newRow("expired") << qint64(WebSessionStore::kLifetimeSecs + 1) << QString() << false;
    // A negative age puts the creation time an hour ahead of the clock.
    QTest::newRow("from the future") << qint64(-3600) << QString() << false;
    QTest::newRow("digest too short") << qint64(60) << QStringLiteral("abcd") << false;
}

void tst_WebSessionStore::expiredAndBrokenEntriesAreNotKept()
{
    QFETCH(qint64, ageSecs);
    QFETCH(QString, digest);
    QFETCH(bool, kept);
    // A fixed token that no store has issued: its digest is computed here, and the entry is
    // written by hand.
    const QByteArray token = QByteArray(32, 'a');
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sessions.json"));
    const QJsonObject entry{
        {QStringLiteral("digest"),
         digest.isEmpty() ? QString::fromLatin1(QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex())
                          : digest},
        {QStringLiteral("user"), QStringLiteral("teacher")},
        {QStringLiteral("created"), double(QDateTime::currentDateTimeUtc().addSecs(-ageSecs).toMSecsSinceEpoch())}};
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(QJsonObject{{QStringLiteral("sessions"), QJsonArray{entry}}}).toJson());
    // Closing flushes the entry to disk before the store reads the file.
    f.close();
    WebSessionStore store(file);
    QString error;
    // Loading succeeds in the rows with a bad entry too: such an entry is dropped and is no error
    // of the file.
    QVERIFY(store.load(&error));
    QCOMPARE(store.userOf(token), kept ? QStringLiteral("teacher") : QString());
}

QTEST_GUILESS_MAIN(tst_WebSessionStore)
#include "tst_WebSessionStore.moc"
