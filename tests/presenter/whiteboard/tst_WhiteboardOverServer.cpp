#include "core/eventmanager/GlobalSharedPropertyManager.h"
#include "core/model/GlobalModel.h"
#include "core/util/ObjectTranslator.h"
#include "presenter/control/PresenterControl.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/pointer/control/PointerControl.h"
#include "presenter/whiteboard/control/WhiteboardControl.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/page/control/WhiteboardPageControl.h"
#include "presenter/whiteboard/page/model/WhiteboardPageModel.h"
#include "presenter/whiteboard/view/DrawingEnabler.h"
#include "presenter/whiteboard/vo/WhiteboardShape.h"
#include "support/ClassJoinFixture.h"
#include "support/FakeClassClient.h"
#include "support/LocalClassServer.h"

#include <QtTest>
#include <memory>

namespace {

constexpr int kWaitMs = 20000;

} // namespace

/// Two hosts on the local class server finish a shape each on one page before either hears of the
/// other's: the teacher in this process through the gesture engine, a second host on a plain
/// connection writing the same slot. Both shapes survive, on both sides.
class tst_WhiteboardOverServer : public QObject
{
    Q_OBJECT
    ClassJoinFixture m_class;

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_class.startServer(), qPrintable(m_class.errorString())); }
    // The area controllers of a test function are gone by now, before the dispatcher goes.
    void cleanup() { m_class.leave(); }

    void twoHostsOnOneSlot()
    {
        QVERIFY2(m_class.join(QStringLiteral("teacher"), kWaitMs), qPrintable(m_class.errorString()));
        PresenterControl presenterControl;
        PointerControl pointerControl;
        WhiteboardControl whiteboardControl;
        WhiteboardPageControl pageControl;
        WhiteboardModel::install();
        GlobalModel *teacherGlobal = GlobalModel::getInstance();
        m_class.startGlobal();
        QTRY_VERIFY_WITH_TIMEOUT(teacherGlobal->hasPermission(), kWaitMs);
        PresenterModel *model = PresenterModel::getInstance();
        model->initComponents();
        QTRY_VERIFY_WITH_TIMEOUT(model->connected(), kWaitMs);
        model->addPanel();
        QTRY_COMPARE_WITH_TIMEOUT(model->presenterState(), QStringLiteral("init_state"), kWaitMs);
        model->share(QStringLiteral("blank"));
        QTRY_COMPARE_WITH_TIMEOUT(model->presenterState(), QStringLiteral("whiteboard_state"), kWaitMs);

        auto engine = std::make_unique<DrawingEnabler>();
        WhiteboardPageModel *board = engine->model();
        QVERIFY(board);
        QTRY_VERIFY_WITH_TIMEOUT(board->connected(), kWaitMs);

        // The second host, named one by the teacher, opens the same page.
        teacherGlobal->mSharedPropertyManager()->changeSessionOwner(QStringLiteral("admin"), true);
        QTRY_VERIFY_WITH_TIMEOUT(teacherGlobal->owners().contains(QStringLiteral("admin")), kWaitMs);
        FakeClassClient other;
        const QString sessionName = teacherGlobal->session()->getName();
        other.connectTo(m_class.server()->url(),
                        FakeClassClient::connectArguments(QStringLiteral("admin"), sessionName, 1, false,
                                                          m_class.server()->loginToken(QStringLiteral("admin"))));
        QTRY_VERIFY_WITH_TIMEOUT(other.connectDone(), kWaitMs);
        const QString pageObject = sessionName + QStringLiteral("_whiteboard_page_0_1");
        auto reg = other.call(QStringLiteral("registerSharedObject"), {sessionName, pageObject, true});
        QTRY_VERIFY_WITH_TIMEOUT(reg->answered, kWaitMs);
        other.use(pageObject);
        QTRY_VERIFY_WITH_TIMEOUT(!other.eventsOf(pageObject).isEmpty(), kWaitMs);

        // Same moment: both write slot 0 before either report can arrive.
        const QVariantMap theirs{{QStringLiteral("type"), 2.0},   {QStringLiteral("index"), 0.0},
                                 {QStringLiteral("id"), 31337.0}, {QStringLiteral("startx"), 5.0},
                                 {QStringLiteral("endx"), 50.0},  {QStringLiteral("lineColor"), 0.0}};
        QHash<QString, QVariant> wrote;
        const auto write = [&](const QString &slot, const QVariant &value) {
            wrote.insert(slot, value);
            other.write(pageObject, slot, value);
        };
        write(QStringLiteral("shape#0,1,0"), theirs);
        model->setCurrentTool(WhiteboardModel::LINE);
        engine->pointerDown({10, 10});
        engine->pointerUp({100, 80});

        // The second host runs the same rule: a report into its slot before its own write was
        // echoed means its write replaced the other's on the server.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const auto &e : other.eventsOf(pageObject))
                    if (e.key == QLatin1String("shape#0,1,0") && (e.type == ozo::rtmp::SharedObjectEvent::Success ||
                                                                  e.type == ozo::rtmp::SharedObjectEvent::Change))
                        return true;
                return false;
            }(),
            kWaitMs);
        for (const auto &e : other.eventsOf(pageObject)) {
            if (e.key != QLatin1String("shape#0,1,0"))
                continue;
            if (e.type == ozo::rtmp::SharedObjectEvent::Success)
                break;
            if (e.type == ozo::rtmp::SharedObjectEvent::Change) {
                QVariantMap moved = theirs;
                moved.insert(QStringLiteral("index"), 1.0);
                write(QStringLiteral("shape#0,1,0"), e.value);
                write(QStringLiteral("shape#0,1,1"), moved);
                break;
            }
        }

        // This side ends with both shapes, in two slots, and nothing left unechoed.
        QTRY_COMPARE_WITH_TIMEOUT(board->shapesLength(), 2, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(board->pendingCount(), 0, kWaitMs);
        QList<double> types;
        for (const auto &s : board->shapes())
            types << (s ? s->type : -9);
        std::sort(types.begin(), types.end());
        QCOMPARE(types, (QList<double>{1, 2}));

        // The other side sees the same two slots with the two kinds.
        const auto lastOf = [&](const QString &slot) {
            QVariant last;
            for (const auto &e : other.eventsOf(pageObject))
                if (e.key == slot && e.type == ozo::rtmp::SharedObjectEvent::Change)
                    last = e.value;
                else if (e.key == slot && e.type == ozo::rtmp::SharedObjectEvent::Success)
                    last = wrote.value(slot); // the server took this host's own write
            return ObjectTranslator::fieldsOf(last).value_or(QVariantMap{}).value(QStringLiteral("type")).toDouble();
        };
        QTRY_VERIFY_WITH_TIMEOUT(lastOf(QStringLiteral("shape#0,1,1")) > 0, kWaitMs);
        QList<double> seen{lastOf(QStringLiteral("shape#0,1,0")), lastOf(QStringLiteral("shape#0,1,1"))};
        std::sort(seen.begin(), seen.end());
        QCOMPARE(seen, (QList<double>{1, 2}));

        engine.reset();
    }
};

QTEST_MAIN(tst_WhiteboardOverServer)
#include "tst_WhiteboardOverServer.moc"
