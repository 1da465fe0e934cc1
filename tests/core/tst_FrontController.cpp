#include "core/framework/CommandDispatcher.h"
#include "core/framework/CommandEvent.h"
#include "core/framework/EventDispatcher.h"
#include "core/framework/FrontController.h"
#include "core/framework/Services.h"
#include "core/util/Singletons.h"

#include <QtTest>

namespace {

QStringList g_ran;

class DataEvent : public CommandEvent
{
public:
    DataEvent(const QString &type, int value) : CommandEvent(type), value(value) {}
    int value;
};

/// Records each run; a field shows whether a command object is ever reused.
class RecordingCommand : public ICommand
{
public:
    void execute(Event &event) override
    {
        ++m_runs;
        const auto *data = event.as<DataEvent>();
        g_ran << QStringLiteral("%1:%2:%3").arg(event.type()).arg(data ? data->value : -1).arg(m_runs);
    }

private:
    int m_runs = 0;
};

/// Continues a chain by dispatching the next event, as commands do.
class ChainCommand : public ICommand
{
public:
    void execute(Event &) override
    {
        g_ran << QStringLiteral("chain");
        DataEvent next(QStringLiteral("second"), 2);
        next.dispatch();
    }
};

} // namespace

class tst_FrontController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { g_ran.clear(); }
    void cleanup() { Singletons::releaseAll(); }

    void listenersRunInOrderAndShareTypeStrings()
    {
        EventDispatcher d;
        QStringList seen;
        d.addEventListener(QStringLiteral("panel_changed"), [&](Event &) { seen << QStringLiteral("a"); });
        d.addEventListener(QStringLiteral("panel_changed"), [&](Event &) { seen << QStringLiteral("b"); });
        d.addEventListener(QStringLiteral("other"), [&](Event &) { seen << QStringLiteral("x"); });
        // Two constants with one string: a listener of the string hears both.
        Event first(QStringLiteral("panel_changed"));
        Event second(QStringLiteral("panel_changed"));
        d.dispatchEvent(first);
        d.dispatchEvent(second);
        QCOMPARE(seen,
                 (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b")}));
    }

    void removalDuringDispatchAndContextLifetime()
    {
        EventDispatcher d;
        QStringList seen;
        int second = 0;
        d.addEventListener(QStringLiteral("t"), [&](Event &) {
            seen << QStringLiteral("first");
            d.removeEventListener(second);
            d.addEventListener(QStringLiteral("t"), [&](Event &) { seen << QStringLiteral("late"); });
        });
        second = d.addEventListener(QStringLiteral("t"), [&](Event &) { seen << QStringLiteral("second"); });
        Event e(QStringLiteral("t"));
        d.dispatchEvent(e);
        // Removed before its turn: not called; added during the dispatch: not called for it.
        QCOMPARE(seen, QStringList{QStringLiteral("first")});

        auto *context = new QObject;
        int contextCalls = 0;
        EventDispatcher d2;
        d2.addEventListener(
            QStringLiteral("t"), [&](Event &) { ++contextCalls; }, context);
        d2.dispatchEvent(e);
        delete context;
        d2.dispatchEvent(e);
        QCOMPARE(contextCalls, 1);
        QVERIFY(!d2.hasEventListener(QStringLiteral("t")));
    }

    void cancelableEvents()
    {
        EventDispatcher d;
        d.addEventListener(QStringLiteral("t"), [](Event &e) { e.preventDefault(); });
        Event cancelable(QStringLiteral("t"), false, true);
        Event plain(QStringLiteral("t"));
        QVERIFY(!d.dispatchEvent(cancelable));
        QVERIFY(d.dispatchEvent(plain));
    }

    void commandPerEventAndChains()
    {
        FrontController controller;
        controller.addCommand<RecordingCommand>(QStringLiteral("first"));
        controller.addCommand<RecordingCommand>(QStringLiteral("second"));
        controller.addCommand<ChainCommand>(QStringLiteral("chain"));

        DataEvent a(QStringLiteral("first"), 7);
        QVERIFY(a.dispatch());
        QVERIFY(DataEvent(QStringLiteral("first"), 8).dispatch());
        QVERIFY(DataEvent(QStringLiteral("chain"), 0).dispatch());
        // A new command for every event (runs stays 1), and the chain runs synchronously.
        QCOMPARE(g_ran, (QStringList{QStringLiteral("first:7:1"), QStringLiteral("first:8:1"), QStringLiteral("chain"),
                                     QStringLiteral("second:2:1")}));

        QVERIFY(!DataEvent(QStringLiteral("unmapped"), 0).dispatch());
    }

    void controllerGoneMeansNoCommand()
    {
        {
            FrontController controller;
            controller.addCommand<RecordingCommand>(QStringLiteral("first"));
        }
        QVERIFY(!DataEvent(QStringLiteral("first"), 1).dispatch());
        QVERIFY(g_ran.isEmpty());
    }

    void serviceRegistry()
    {
        auto *service = new HttpService;
        service->setUrl(QUrl(QStringLiteral("http://127.0.0.1/assets/server.xml")));
        Services::getInstance()->addService(QStringLiteral("config"), service);
        QCOMPARE(Services::getInstance()->getHTTPService(QStringLiteral("config")), service);
        QCOMPARE(Services::getInstance()->getHTTPService(QStringLiteral("missing")), nullptr);
        QPointer<HttpService> old(service);
        Services::getInstance()->addService(QStringLiteral("config"), new HttpService);
        QVERIFY(old.isNull());
    }
};

QTEST_GUILESS_MAIN(tst_FrontController)
#include "tst_FrontController.moc"
