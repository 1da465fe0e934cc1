/*
 * Checks that a status handed to script stays in the shared table when the script engine collects
 * garbage and when it is destroyed. A QPointer watches the status and would turn null if either
 * had deleted it.
 */
#include "attendeelist/lang/IAttendanceLanguage.h"
#include "attendeelist/vo/UserOzoStatus.h"

#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>
#include <QtTest>

namespace {
/// Hands a status to script the way a view's invokable does.
class StatusSource : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE UserOzoStatus *status(int code) const
    {
        // The table gives out const pointers, but an invokable needs a plain one. Qt gives a
        // parentless QObject returned this way to the script engine unless its ownership was set,
        // which is the case under test.
        return const_cast<UserOzoStatus *>(UserOzoStatus::getStatusByCode(code));
    }
};
} // namespace

/// The status table keeps its statuses for the run, whatever script did with them.
class tst_UserOzoStatusLifetime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scriptDoesNotTakeAStatusAway()
    {
        PersianAttendance texts;
        UserOzoStatus::init(&texts, nullptr);
        QPointer<UserOzoStatus> raised =
            const_cast<UserOzoStatus *>(UserOzoStatus::getStatusByCode(UserOzoStatus::RAISE_HAND));
        QVERIFY(raised);
        {
            // The inner scope ends the engine's life before the last checks.
            QQmlEngine engine;
            StatusSource source;
            engine.globalObject().setProperty(QStringLiteral("source"), engine.newQObject(&source));
            QCOMPARE(engine.evaluate(QStringLiteral("source.status(%1).code").arg(UserOzoStatus::RAISE_HAND)).toInt(),
                     UserOzoStatus::RAISE_HAND);
            engine.collectGarbage();
            // The engine may delete objects by deleteLater, so pending deletions are carried out
            // before looking.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(raised);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(raised);
        QCOMPARE(UserOzoStatus::getStatusByCode(UserOzoStatus::RAISE_HAND), raised.data());
    }
};

QTEST_MAIN(tst_UserOzoStatusLifetime)
#include "tst_UserOzoStatusLifetime.moc"
