#include "core/eventmanager/BaseModuleViewer.h"
#include "core/eventmanager/GlobalSharedPropertyManager.h"
#include "core/model/GlobalModel.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/dataaccess/events/FinishClassEvent.h"
#include "shell/events/ChangeLayoutEvent.h"
#include "support/ClassJoinFixture.h"
#include "support/LocalClassServer.h"
#include "support/ParticipantProgram.h"

#include <QtTest>
#include <memory>

/// The quilo program itself against the local class server: it starts from its launch parameters,
/// runs the start-up chain and opens the class; a second participant in this process teaches.
class tst_QuiloProgram : public QObject
{
    Q_OBJECT

    ClassJoinFixture m_class;

    std::unique_ptr<ParticipantProgram> startProgram(const QString &username)
    {
        auto p = std::make_unique<ParticipantProgram>(QStringLiteral(OZO_QUILO_PROGRAM));
        p->start(*m_class.server(), username, QStringLiteral("ozo.shell.web.info=true;ozo.core.global.info=true"));
        return p;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_class.startServer(), qPrintable(m_class.errorString())); }
    void cleanup() { m_class.leave(); }

    void opensTheClass()
    {
        auto p = startProgram(QStringLiteral("student2"));
        QVERIFY2(p->says("connection status 10"), p->log().constData());
        QVERIFY2(p->says("state main"), p->log().constData());
        const QByteArray log = p->log();
        QVERIFY(log.indexOf("connection status 1") < log.indexOf("connection status 2"));
        QVERIFY(log.indexOf("connection status 2") < log.indexOf("connection status 3"));
    }

    void teacherLeadsAStudent()
    {
        // The student is the program; the teacher runs in this process on the same models.
        auto student = startProgram(QStringLiteral("student1"));
        QVERIFY2(student->says("state main"), student->log().constData());

        QVERIFY2(m_class.join(QStringLiteral("teacher")), qPrintable(m_class.errorString()));
        ConnectionModel *model = ConnectionModel::getInstance();

        // The root view's creation starts the global area: its object reports, the teacher's own
        // owner key goes out, comes back, and makes him a host; the root view is enabled.
        GlobalModel *teacher = GlobalModel::getInstance();
        QVERIFY(teacher->view());
        QVERIFY(!teacher->view()->isEnabled());
        m_class.startGlobal();
        QTRY_VERIFY_WITH_TIMEOUT(teacher->view()->isEnabled(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(teacher->hasPermission(), 10000);

        ChangeLayoutEvent(QStringLiteral("lobby_layout")).dispatch();
        QTRY_COMPARE_WITH_TIMEOUT(teacher->layoutName(), QStringLiteral("lobby_layout"), 10000);
        QVERIFY2(student->says("layout lobby_layout"), student->log().constData());

        FinishClassEvent().dispatch();
        QVERIFY2(student->says("connection status -20"), student->log().constData());
        QTRY_COMPARE_WITH_TIMEOUT(m_class.hostPage().closed, 1, 10000);
        QVERIFY(!model->netConnected());
    }
};

QTEST_MAIN(tst_QuiloProgram)
#include "tst_QuiloProgram.moc"
