#include "core/eventmanager/BaseModule.h"
#include "core/eventmanager/BaseModuleEvent.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/model/GlobalModel.h"
#include "core/util/Singletons.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>
#include <memory>

namespace {

class CountingModule : public BaseModule
{
public:
    using BaseModule::BaseModule;
    void initComponents() override { ++initCalls; }
    void raiseConnect()
    {
        setConnected(true);
        BaseModuleEvent e(BaseModuleEvent::CONNECT);
        dispatchEvent(e);
    }
    int initCalls = 0;
};

} // namespace

class tst_BaseModuleViewer : public QObject
{
    Q_OBJECT

    /// Creates a view from QML as the view factory does: module set, then creation completed.
    std::unique_ptr<BaseModuleViewer> createView(QQmlEngine &engine, BaseModule *module)
    {
        QQmlComponent component(&engine);
        component.setData("import OzoTest 1.0\nBaseModuleViewer { width: 10; height: 10 }", QUrl());
        QObject *o = component.beginCreate(engine.rootContext());
        auto *view = qobject_cast<BaseModuleViewer *>(o);
        if (!view)
            return nullptr;
        view->setModule(module);
        component.completeCreate();
        return std::unique_ptr<BaseModuleViewer>(view);
    }

private Q_SLOTS:
    void initTestCase() { qmlRegisterType<BaseModuleViewer>("OzoTest", 1, 0, "BaseModuleViewer"); }
    void cleanup()
    {
        Singletons::releaseAll();
        GlobalModel::setInitParams({});
    }

    void liveViewWaitsForTheFirstConnect()
    {
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")}});
        CountingModule module(GlobalModel::getInstance());
        QQmlEngine engine;
        auto view = createView(engine, &module);
        QVERIFY(view);
        QCOMPARE(module.initCalls, 1); // creation complete starts the area
        QVERIFY(!view->isEnabled());

        module.raiseConnect();
        QVERIFY(view->isEnabled());
        module.raiseConnect();
        QVERIFY(view->isEnabled());
        QCOMPARE(module.initCalls, 1);
    }

    void playbackViewIsEnabledAtOnce()
    {
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("playback")}});
        CountingModule module(GlobalModel::getInstance());
        QQmlEngine engine;
        auto view = createView(engine, &module);
        QVERIFY(view);
        QVERIFY(!module.connected());
        QVERIFY(view->isEnabled());
    }

    void viewWithoutModuleStartsNothingAndStaysEnabled()
    {
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")}});
        QQmlEngine engine;
        auto view = createView(engine, nullptr);
        QVERIFY(view);
        QVERIFY(!view->module());
        QVERIFY(view->isEnabled());
    }

    void moduleChangeIsNotified()
    {
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")}});
        CountingModule first(GlobalModel::getInstance());
        first.raiseConnect();
        CountingModule second(GlobalModel::getInstance());
        BaseModuleViewer view;
        QSignalSpy spy(&view, &BaseModuleViewer::moduleChanged);
        view.setModule(&first);
        view.setModule(&first);
        QCOMPARE(spy.count(), 1);
        QVERIFY(view.isEnabled());
        view.setModule(&second);
        QCOMPARE(spy.count(), 2);
        QVERIFY(!view.isEnabled());
        first.raiseConnect(); // the old module no longer drives the view
        QVERIFY(!view.isEnabled());
    }
};

QTEST_MAIN(tst_BaseModuleViewer)
#include "tst_BaseModuleViewer.moc"
