/*
 * Tests the list of running classes without its view. Rows are built as the nested maps the model
 * reads, then turned into time texts, joined or asked for single fields. A recorder catches the
 * session fetch that a join raises, and a signal spy catches the signal on which the list goes, so
 * both the effect and its order can be checked.
 */
#include "live/dataaccess/events/GetSessionEvent.h"
#include "shell/model/InProgressSessionsModel.h"
#include "support/ShellFixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Takes variants so that a row can carry whole numbers or doubles, which have to give the same
// text.
QVariantMap clock(const QVariant &hour, const QVariant &minute)
{
    return {{QStringLiteral("hour"), hour}, {QStringLiteral("minute"), minute}};
}

// The schedule sits one level below the row, under sessionForNow, while the session id stands in
// the row itself.
QVariantMap row(double sessionId, const QVariantMap &begin, const QVariantMap &end)
{
    return {{QStringLiteral("classSessionForNow"), sessionId},
            {QStringLiteral("sessionForNow"),
             QVariantMap{{QStringLiteral("mustBeginDate"), begin}, {QStringLiteral("mustEndDate"), end}}}};
}

} // namespace

class tst_InProgressSessions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A test's shared shell state is released after each test, so nothing carries over to the
    // next.
    void cleanup() { releaseShellSingletons(); }

    void timeText_data()
    {
        QTest::addColumn<QVariant>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("no padding") << QVariant(row(1, clock(9, 5), clock(10, 30))) << "9:5-10:30";
        QTest::newRow("a whole hour keeps one zero") << QVariant(row(1, clock(14, 0), clock(15, 30))) << "14:0-15:30";
        // A double has to lose its fraction: 8.0 and 15.0 give 8:15, not 8.0:15.0.
        QTest::newRow("numbers as the wire's doubles")
            << QVariant(row(1, clock(8.0, 15.0), clock(9.0, 45.0))) << "8:15-9:45";
        QTest::newRow("midnight") << QVariant(row(1, clock(0, 0), clock(23, 59))) << "0:0-23:59";
        // Each missing number becomes an empty text while the two colons and the dash stay.
        QTest::newRow("missing schedule keeps the separators") << QVariant(QVariantMap{}) << ":-:";
    }
    void timeText()
    {
        QFETCH(QVariant, row);
        QFETCH(QString, text);
        QCOMPARE(InProgressSessionsModel::timeText(row), text);
    }

    void joiningARowFetchesItsSessionThenTheListGoes()
    {
        // The recorder keeps the session id of each fetch, so its records show both how many were
        // raised and for which class.
        CommandRecorder recorder(GetSessionEvent::GET_SESSION,
                                 [](Event &e) { return QVariant(e.as<GetSessionEvent>()->sessionId); });
        InProgressSessionsModel sessions;
        const QVariantList rows{row(11, clock(8, 0), clock(9, 0)), row(22, clock(9, 0), clock(10, 0)),
                                row(33, clock(10, 0), clock(11, 0))};
        sessions.setClassList(rows);
        QCOMPARE(sessions.classList(), rows); // in the server's order
        QSignalSpy joined(&sessions, &InProgressSessionsModel::joined);
        // The fetch is raised before the list goes.
        connect(&sessions, &InProgressSessionsModel::joined, this,
                [&recorder] { QCOMPARE(recorder.records.size(), 1); });

        // The middle row is joined, so taking the first or the last one would give 11 or 33
        // instead of 22.
        sessions.join(rows.at(1));
        QCOMPARE(recorder.records, QVariantList{22.0});
        QCOMPARE(joined.count(), 1);
    }

    void aRowWithoutSessionIdFetchesNothingAndKeepsTheList()
    {
        CommandRecorder recorder(GetSessionEvent::GET_SESSION);
        InProgressSessionsModel sessions;
        QSignalSpy joined(&sessions, &InProgressSessionsModel::joined);
        // Has to be set before the call. The test also fails if the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, "a running-session row without a session id");
        // The key is there but its text is no number, which counts as having no id.
        sessions.join(QVariantMap{{QStringLiteral("classSessionForNow"), QStringLiteral("soon")}});
        QVERIFY(recorder.records.isEmpty());
        QCOMPARE(joined.count(), 0);
    }

    void rowFieldsAsText()
    {
        InProgressSessionsModel sessions;
        const QVariantMap r{{QStringLiteral("courseCode"), QStringLiteral("CS101")}, {QStringLiteral("groupNo"), 2.0}};
        QCOMPARE(sessions.field(r, QStringLiteral("courseCode")), QStringLiteral("CS101"));
        // A whole number that arrives as the double 2.0 is shown without a decimal point.
        QCOMPARE(sessions.field(r, QStringLiteral("groupNo")), QStringLiteral("2"));
        QCOMPARE(sessions.field(r, QStringLiteral("teacher")), QString());
    }
};

QTEST_GUILESS_MAIN(tst_InProgressSessions)
#include "tst_InProgressSessions.moc"
