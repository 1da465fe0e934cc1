/*
 * Drives the remoting client and the gateway's codec from Qt Test, partly over real HTTP on
 * loopback and partly on plain objects and byte arrays. For each test function or data row, init()
 * builds a fresh gateway, channel and service, and cleanup() takes them down. A network test sets
 * how the gateway behaves, starts a call, attaches an Outcome and then turns the event loop until
 * the call has ended. Tests about time-outs may swap in FakeTimers, so that expiry happens at a
 * chosen point. The wire tests compare whole packets with hand-written hex, so a change of
 * encoding shows up there byte by byte.
 */
#include "support/FakeGateway.h"

#include "protocol/amf/Amf0.h"
#include "protocol/amf/Amf3Writer.h"
#include "protocol/remoting/AmfPacket.h"
#include "protocol/remoting/AnswerEnvelope.h"
#include "protocol/remoting/RemotingAliases.h"
#include "protocol/remoting/RemotingChannel.h"
#include "protocol/remoting/RemotingGateway.h"
#include "protocol/remoting/RemotingService.h"
#include "protocol/remoting/RequestEnvelope.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace ozo::remoting;
using ozo::amf::TypedObject;

namespace {

// fromHex() skips characters that are not hex digits, so the spaces in the literals only group
// fields and may stand anywhere, even inside a word.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

/// A service of the test gateway with one operation.
class EchoService : public RemotingService
{
public:
    using RemotingService::call;

protected:
    // Calls to a name not declared here end with client.notRegistered, which
    // callsThatCannotBeSent() checks with "other".
    void declareOperations() override { declareOperation(QStringLiteral("echo")); }
};

/// What the handlers of one call saw.
struct Outcome
{
    QVariantList results;
    QList<ErrorRecord> errors;

    // Both handlers keep the address of this Outcome, so it must stay in place and alive until the
    // call has ended. Attach it right after the call is made: a handler added after the end is not
    // run.
    void attach(PendingCall &call)
    {
        call.addResultHandler([this](const QVariant &result) { results.append(result); });
        call.addErrorHandler([this](const ErrorRecord &error) { errors.append(error); });
    }
    // Counts results and errors together, so 0 means still pending, 1 means ended, and 2 would
    // expose a call that ended twice.
    int ends() const { return int(results.size() + errors.size()); }
};

/// Time-outs under the test's control: nothing fires until the test says so.
struct FakeTimers
{
    struct Timer
    {
        int id = 0;
        int delayMs = 0;
        std::function<void()> callback;
    };
    // Timers still running, in the order they were started; index 0 is the oldest. An entry leaves
    // when it is cancelled or fired, whereas delays keeps each requested delay for good.
    QList<Timer> active;
    QList<int> delays;
    int next = 0;

    // The first closure starts a timer and returns its id, counting from 1; the second cancels by
    // id and does nothing if that id is already gone. Both work on this object, so it must be
    // alive whenever they run.
    RemotingChannel::TimerHooks hooks()
    {
        return {[this](int delayMs, std::function<void()> callback) {
                    active.append(Timer{++next, delayMs, std::move(callback)});
                    delays.append(delayMs);
                    return next;
                },
                [this](int id) { active.removeIf([id](const Timer &t) { return t.id == id; }); }};
    }
    void fire(int index)
    {
        // The timer leaves the list before its callback runs. A callback that cancels its own id
        // or starts another timer then works on a consistent list, and the local copy keeps the
        // callback alive while it executes.
        const Timer timer = active.takeAt(index);
        timer.callback();
    }
};

// Leaves failed at its default, which encodeAnswers() turns into an /onResult message.
RemotingGateway::Answer resultAnswer(const QVariant &result)
{
    RemotingGateway::Answer answer;
    answer.result = result;
    return answer;
}

// Setting failed is what selects the error path: such an answer is sent to /onStatus and carries
// the error in place of the result.
RemotingGateway::Answer errorAnswer(const ErrorRecord &error)
{
    RemotingGateway::Answer answer;
    answer.failed = true;
    answer.error = error;
    return answer;
}

/// A request packet as the client sends it, for a service, an operation and its parameters.
QByteArray requestPacket(const RequestEnvelope &envelope)
{
    // The aliases come first because the envelope is written under its registered class name, the
    // one that the hex in requestOnTheWire_data() spells out.
    registerRemotingAliases();
    ozo::amf::Amf0Writer writer;
    writer.writeAmf3(QVariant::fromValue(envelope));
    AmfPacket packet;
    // 0a 00000001 is an AMF0 strict array of one element, put in front by hand; the writer's
    // output is that element. The target is empty and "/1" is the path the answer should return
    // to.
    packet.messages.append({QString(), QStringLiteral("/1"), hex("0a 00000001") + writer.take()});
    return packet.encode();
}

/// An answer packet whose one message has the given target and, behind the AVM+ marker, the value.
QByteArray answerPacket(const QString &target, const QVariant &value)
{
    registerRemotingAliases();
    ozo::amf::Amf0Writer writer;
    writer.writeAmf3(value);
    AmfPacket packet;
    // Unlike a request, an answer has its value directly in the body, with no array around it, and
    // "null" as its response path.
    packet.messages.append({target, QStringLiteral("null"), writer.take()});
    return packet.encode();
}

// Wraps a value as the client expects to find it behind an answer; answerPacket() alone can also
// send a bare value, which one of the failure rows needs.
QVariant answerEnvelope(const QVariant &result)
{
    AnswerEnvelope envelope;
    envelope.result = result;
    return QVariant::fromValue(envelope);
}

} // namespace

// Lets an Answer be stored in a QVariant, which is how QTest keeps its data columns. The macro
// specialises a Qt template, so it stands outside the namespaces.
Q_DECLARE_METATYPE(ozo::remoting::RemotingGateway::Answer)

/// The remoting client against a gateway on loopback: answers, errors, time-outs, transport
/// failures, the bytes on the wire both ways, and the gateway's side of the wire format.
class tst_Remoting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void transportFailureIsReportedAtOnce_data();
    void transportFailureIsReportedAtOnce();
    void timeoutEndsTheCall();
    void lateAnswerIsDropped();
    void answerStopsTheTimeout();
    void eachCallHasItsOwnTimeout();
    void handlerFailuresAreIsolated();
    void callEndsOnce();
    void callsThatCannotBeSent();
    void newAddressTakesTheNextCalls();

    void requestOnTheWire_data();
    void requestOnTheWire();
    void gatewayAnswersOnTheWire();
    void gatewayRejectsMalformedRequests_data();
    void gatewayRejectsMalformedRequests();

private:
    // Rebuilt for each row, so request counts start at zero and the channel's first call has the
    // response path "/1", which several rows rely on.
    std::unique_ptr<FakeGateway> m_gateway;
    std::unique_ptr<RemotingChannel> m_channel;
    std::unique_ptr<EchoService> m_service;
};

void tst_Remoting::init()
{
    m_gateway = std::make_unique<FakeGateway>();
    QVERIFY(m_gateway->listen());
    m_channel = std::make_unique<RemotingChannel>();
    m_channel->setEndpoint(m_gateway->url());
    m_service = std::make_unique<EchoService>();
    // The channel gets a bare pointer; ownership stays with m_service.
    m_channel->registerService(QStringLiteral("echoService"), m_service.get());
}

void tst_Remoting::cleanup()
{
    // The channel goes first because it was given the service by bare pointer and talks to the
    // gateway; neither may disappear under it.
    m_channel.reset();
    m_service.reset();
    m_gateway.reset();
}

void tst_Remoting::answers_data()
{
    QTest::addColumn<RemotingGateway::Answer>("answer");
    QTest::addColumn<bool>("isResult");
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<ErrorRecord>("error");

    // The Persian name checks that text outside ASCII survives the trip in both directions of the
    // codec.
    const QVariantMap record{{QStringLiteral("id"), 7.0}, {QStringLiteral("name"), QStringLiteral("ریاضی")}};
    QTest::newRow("a result") << resultAnswer(record) << true << QVariant(record) << ErrorRecord{};
    QTest::newRow("a null result") << resultAnswer(QVariant()) << true << QVariant() << ErrorRecord{};
    // The marker travels as an object of its own class, yet the result handler must see a plain
    // null QVariant.
    QTest::newRow("the void-result marker is null")
        << resultAnswer(RemotingGateway::voidResult()) << true << QVariant() << ErrorRecord{};
    // No alias is registered for this class name, so the record must come back as a TypedObject
    // with its name and its field intact.
    const QVariant unknown =
        QVariant::fromValue(TypedObject{QStringLiteral("x.Unlisted"), {{QStringLiteral("a"), 1.0}}});
    QTest::newRow("an unlisted class stays a plain record")
        << resultAnswer(unknown) << true << unknown << ErrorRecord{};
    const ErrorRecord failure{QStringLiteral("No such user"), QStringLiteral("x.NotFound"), QStringLiteral("at x.Y")};
    QTest::newRow("an error record") << errorAnswer(failure) << false << QVariant() << failure;
}

void tst_Remoting::answers()
{
    QFETCH(RemotingGateway::Answer, answer);
    QFETCH(bool, isResult);
    QFETCH(QVariant, result);
    QFETCH(ErrorRecord, error);
    m_gateway->setHandler([answer](const RemotingGateway::Call &) { return answer; });
    Outcome outcome;
    // The pointer is kept so that isFinished() can still be asked after the call has left the
    // channel's list.
    QSharedPointer<PendingCall> call = m_service->call(QStringLiteral("echo"), {QStringLiteral("x")});
    outcome.attach(*call);
    QTRY_COMPARE(outcome.ends(), 1);
    QVERIFY(call->isFinished());
    QCOMPARE(m_channel->pendingCallCount(), 0);
    if (isResult) {
        QCOMPARE(outcome.results.size(), 1);
        QCOMPARE(outcome.results.first(), result);
    } else {
        QCOMPARE(outcome.errors.size(), 1);
        QCOMPARE(outcome.errors.first(), error);
    }
}

void tst_Remoting::transportFailureIsReportedAtOnce_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<bool>("closedPort");

    // The mode is irrelevant in this row: the endpoint is moved to a port without a listener.
    QTest::newRow("connection refused") << int(FakeGateway::Mode::Answer) << QByteArray() << true;
    QTest::newRow("HTTP 500") << int(FakeGateway::Mode::HttpError) << QByteArray() << false;
    QTest::newRow("connection closed without an answer") << int(FakeGateway::Mode::Close) << QByteArray() << false;
    // Version 3, no headers and one message are announced, but the single byte ff cannot even hold
    // the two-byte length of the target.
    QTest::newRow("a body that is no packet") << int(FakeGateway::Mode::Raw) << hex("0003 0000 0001 ff") << false;
    QTest::newRow("an empty body") << int(FakeGateway::Mode::Raw) << QByteArray() << false;
    // A well-formed answer, but for "/99", while the only call of this channel is "/1". The
    // waiting call must fail instead of hanging until its time-out.
    QTest::newRow("an answer to another call")
        << int(FakeGateway::Mode::Raw) << RemotingGateway::encodeResult(QStringLiteral("/99"), 1.0) << false;
    // The target matches the call, but the value is a bare number and not an answer envelope.
    QTest::newRow("an answer that is no envelope")
        << int(FakeGateway::Mode::Raw) << answerPacket(QStringLiteral("/1/onResult"), 1.0) << false;
    // The envelope is right and the path says failure, but its result is a text where an
    // ErrorRecord is needed.
    QTest::newRow("an error path without an error record")
        << int(FakeGateway::Mode::Raw)
        << answerPacket(QStringLiteral("/1/onStatus"), answerEnvelope(QStringLiteral("oops"))) << false;
}

void tst_Remoting::transportFailureIsReportedAtOnce()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, raw);
    QFETCH(bool, closedPort);
    if (closedPort) {
        // A port that was free a moment ago and has no listener now.
        QTcpServer probe;
        // Port 0 lets the system choose a free port. The number has to be read before close(),
        // after which connecting to it is refused.
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        m_channel->setEndpoint(QUrl(QStringLiteral("http://127.0.0.1:%1/Quilo/amf").arg(port)));
    }
    m_gateway->setMode(FakeGateway::Mode(mode));
    m_gateway->setRawAnswer(raw);
    // Announced before the call because QTest matches messages as they arrive; the test also fails
    // if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("echoService.echo failed")));
    // The channel keeps its default time-out: the failure must not wait for it.
    QCOMPARE(m_channel->timeoutMs(), 20000);
    Outcome outcome;
    QElapsedTimer clock;
    clock.start();
    outcome.attach(*m_service->call(QStringLiteral("echo")));
    // Ten seconds is half the default time-out of 20000 ms, so a failure reported only by the
    // time-out would come too late to pass.
    QTRY_COMPARE_WITH_TIMEOUT(outcome.ends(), 1, 10000);
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(outcome.errors.size(), 1);
    QCOMPARE(outcome.errors.first().exceptionType, QStringLiteral("client.transport"));
    QVERIFY(!outcome.errors.first().message.isEmpty());
    QCOMPARE(m_channel->pendingCallCount(), 0);
}

void tst_Remoting::timeoutEndsTheCall()
{
    // The channel's own timers, with a short time-out.
    m_channel->setTimeoutMs(150);
    m_gateway->setMode(FakeGateway::Mode::Never);
    Outcome outcome;
    outcome.attach(*m_service->call(QStringLiteral("echo")));
    // QTRY_COMPARE waits up to five seconds by default, well beyond the 150 ms time-out.
    QTRY_COMPARE(outcome.ends(), 1);
    QCOMPARE(outcome.results.size(), 0);
    QCOMPARE(outcome.errors.first().exceptionType, QStringLiteral("client.timeout"));
    QCOMPARE(outcome.errors.first().message, QStringLiteral("Operation timeout"));
    QCOMPARE(m_channel->pendingCallCount(), 0);
}

void tst_Remoting::lateAnswerIsDropped()
{
    FakeTimers timers;
    m_channel->setTimerHooks(timers.hooks());
    m_gateway->setMode(FakeGateway::Mode::Hold);
    m_gateway->setHandler([](const RemotingGateway::Call &) { return resultAnswer(QStringLiteral("late")); });
    Outcome late;
    late.attach(*m_service->call(QStringLiteral("echo")));
    // Waits until the gateway has the request, so that there is a held answer to release after the
    // time-out.
    QTRY_COMPARE(m_gateway->requests().size(), 1);
    QCOMPARE(timers.active.size(), 1);
    // Firing ends the call within this statement, so the next check needs no waiting.
    timers.fire(0);
    QCOMPARE(late.ends(), 1);
    QCOMPARE(late.errors.first().exceptionType, QStringLiteral("client.timeout"));

    // The answer goes out after the time-out; a second call, answered after it, shows the first one
    // got nothing more.
    m_gateway->release();
    QCOMPARE(m_gateway->answersSent(), 1);
    // The handler stays the same, so the second call is also answered with "late"; what matters is
    // that the text lands in next and not in late.
    m_gateway->setMode(FakeGateway::Mode::Answer);
    Outcome next;
    next.attach(*m_service->call(QStringLiteral("echo")));
    QTRY_COMPARE(next.ends(), 1);
    QCOMPARE(next.results, (QVariantList{QStringLiteral("late")}));
    QCOMPARE(late.results.size(), 0);
    QCOMPARE(late.errors.size(), 1);
}

void tst_Remoting::answerStopsTheTimeout()
{
    FakeTimers timers;
    m_channel->setTimerHooks(timers.hooks());
    Outcome outcome;
    outcome.attach(*m_service->call(QStringLiteral("echo")));
    // The time-out is started as the call is made, before the event loop has turned.
    QCOMPARE(timers.delays, (QList<int>{20000}));
    QTRY_COMPARE(outcome.ends(), 1);
    QCOMPARE(outcome.results.size(), 1);
    // The answer stopped the time-out: nothing is left to fire.
    QVERIFY(timers.active.isEmpty());

    m_channel->setTimeoutMs(5000);
    Outcome second;
    second.attach(*m_service->call(QStringLiteral("echo")));
    // A changed time-out applies to the next call: delays now reads 20000, 5000.
    QCOMPARE(timers.delays.last(), 5000);
    QTRY_COMPARE(second.ends(), 1);
    QCOMPARE(outcome.errors.size() + second.errors.size(), 0);
}

void tst_Remoting::eachCallHasItsOwnTimeout()
{
    FakeTimers timers;
    m_channel->setTimerHooks(timers.hooks());
    m_gateway->setMode(FakeGateway::Mode::Hold);
    // Echoes the first parameter, so each answer shows which call it belongs to.
    m_gateway->setHandler(
        [](const RemotingGateway::Call &call) { return resultAnswer(call.request.parameters.value(0)); });
    Outcome first;
    Outcome second;
    first.attach(*m_service->call(QStringLiteral("echo"), {1.0}));
    second.attach(*m_service->call(QStringLiteral("echo"), {2.0}));
    QTRY_COMPARE(m_gateway->requests().size(), 2);
    QCOMPARE(m_channel->pendingCallCount(), 2);
    // Index 0 is the first call's timer, as the timers are listed in starting order. The second
    // call must stay pending.
    timers.fire(0);
    QCOMPARE(first.errors.size(), 1);
    QCOMPARE(second.ends(), 0);
    // The first call has already ended, so only the second may take its answer: 2.0 reaches
    // second, and first keeps its single error.
    m_gateway->release();
    QTRY_COMPARE(second.ends(), 1);
    QCOMPARE(second.results, (QVariantList{2.0}));
    QCOMPARE(first.results.size(), 0);
    QVERIFY(timers.active.isEmpty());
}

void tst_Remoting::handlerFailuresAreIsolated()
{
    // A std::exception adds its what() text to the warning; the thrown 42 has none, so the second
    // message stops after "failed". Plain strings are matched in full, which keeps the two apart.
    QTest::ignoreMessage(QtWarningMsg, "a handler of echoService.echo failed: result handler broke");
    QTest::ignoreMessage(QtWarningMsg, "a handler of echoService.echo failed");
    int after = 0;
    QSharedPointer<PendingCall> call = m_service->call(QStringLiteral("echo"));
    // Handlers run in the order they were added. The counter comes last, so it rises only if both
    // exceptions were caught handler by handler.
    call->addResultHandler([](const QVariant &) { throw std::runtime_error("result handler broke"); })
        .addResultHandler([](const QVariant &) { throw 42; })
        .addResultHandler([&after](const QVariant &) { ++after; });
    QTRY_COMPARE(after, 1);

    // The same on the error path.
    QTest::ignoreMessage(QtWarningMsg, "a handler of x.y failed: error handler broke");
    // Used without a channel: the service and operation names serve here to build the warning's
    // "x.y".
    PendingCall failing(QStringLiteral("x"), QStringLiteral("y"));
    int errorsAfter = 0;
    failing.addErrorHandler([](const ErrorRecord &) { throw std::logic_error("error handler broke"); });
    failing.addErrorHandler([&errorsAfter](const ErrorRecord &) { ++errorsAfter; });
    // Returns true although a handler threw, because the return value tells whether this statement
    // ended the call.
    QVERIFY(failing.finishWithError(ErrorRecord{}));
    QCOMPARE(errorsAfter, 1);
}

void tst_Remoting::callEndsOnce()
{
    PendingCall call(QStringLiteral("s"), QStringLiteral("o"));
    Outcome outcome;
    outcome.attach(call);
    // The first finish wins and returns true; later ones return false and reach no handler,
    // whichever way they would have ended the call.
    QVERIFY(call.finishWithResult(1.0));
    QVERIFY(!call.finishWithError(ErrorRecord{}));
    QVERIFY(!call.finishWithResult(2.0));
    QCOMPARE(outcome.results, (QVariantList{1.0}));
    QCOMPARE(outcome.errors.size(), 0);
    // A handler added after the end is not run.
    int late = 0;
    call.addResultHandler([&late](const QVariant &) { ++late; });
    QCOMPARE(late, 0);

    // A filter changes what the result handlers get.
    PendingCall filtered(QStringLiteral("s"), QStringLiteral("o"));
    Outcome seen;
    seen.attach(filtered);
    // Set after the handlers were attached and still effective, as it is applied when the call
    // finishes: 2.0 becomes 4.0.
    filtered.setResultFilter([](const QVariant &v) { return QVariant(v.toDouble() * 2); });
    filtered.finishWithResult(2.0);
    QCOMPARE(seen.results, (QVariantList{4.0}));
}

void tst_Remoting::callsThatCannotBeSent()
{
    QTest::ignoreMessage(QtWarningMsg, "echoService.echo not sent: No gateway address");
    m_channel->setEndpoint(QUrl());
    Outcome noAddress;
    // The error has to come in a later turn of the event loop. Reported inside call(), it would
    // precede attach() and be lost, since handlers added after the end are not run.
    noAddress.attach(*m_service->call(QStringLiteral("echo")));
    // Not in the caller's turn, though nothing went out.
    QCOMPARE(noAddress.ends(), 0);
    QTRY_COMPARE(noAddress.ends(), 1);
    QCOMPARE(noAddress.errors.first().exceptionType, QStringLiteral("client.transport"));

    // This service was never passed to registerService(), so it has no channel to send through.
    EchoService unregistered;
    Outcome notRegistered;
    notRegistered.attach(*unregistered.call(QStringLiteral("echo")));
    QTRY_COMPARE(notRegistered.ends(), 1);
    QCOMPARE(notRegistered.errors.first().exceptionType, QStringLiteral("client.notRegistered"));

    // With a valid address again, the next failure can only come from the undeclared operation.
    // The request count of 0 at the end covers the whole test, as the earlier calls sent nothing
    // either.
    m_channel->setEndpoint(m_gateway->url());
    Outcome undeclared;
    undeclared.attach(*m_service->call(QStringLiteral("other")));
    QTRY_COMPARE(undeclared.ends(), 1);
    QCOMPARE(undeclared.errors.first().exceptionType, QStringLiteral("client.notRegistered"));
    QCOMPARE(m_gateway->requests().size(), 0);
}

void tst_Remoting::newAddressTakesTheNextCalls()
{
    FakeGateway other;
    QVERIFY(other.listen());
    Outcome first;
    // Completed before the address changes, so each gateway must end up with exactly one request.
    first.attach(*m_service->call(QStringLiteral("echo")));
    QTRY_COMPARE(first.ends(), 1);
    m_channel->setEndpoint(other.url());
    Outcome second;
    second.attach(*m_service->call(QStringLiteral("echo")));
    QTRY_COMPARE(second.ends(), 1);
    QCOMPARE(m_gateway->requests().size(), 1);
    QCOMPARE(other.requests().size(), 1);
    QCOMPARE(second.results.size(), 1);
}

void tst_Remoting::requestOnTheWire_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariantList>("parameters");
    QTest::addColumn<QByteArray>("bytes");

    // version 3, no packet headers, one message: target "", response "/1", length, then the argument
    // list holding the request envelope behind the AVM+ marker.
    const char *head = "0003 0000 0001 0000 0002 2f31";
    // After the AVM+ marker 11 comes 0a for an object and 07 for an inline class that writes its
    // own body. 39 is the name length in AMF3 form, 28 * 2 + 1 = 57, followed by the 28 bytes of
    // the class name. These 37 bytes open each body.
    const char *envelope = "0a 00000001 11 0a 07 39 6f7a6f2e72656d6f74696e672e52657175657374456e76656c6f7065";
    // The body is a four-byte header count, service and operation with two-byte lengths, and a
    // four-byte parameter count. Length: 37 + 4 + (2 + 11) + (2 + 14) + 4 = 74 = 4a. Renaming
    // anything here means changing that field too.
    QTest::newRow("getCurrentDate: no headers, no parameters")
        << QStringLiteral("dateService") << QStringLiteral("getCurrentDate") << QVariantList()
        << hex(head) + hex("0000004a") + hex(envelope) +
               hex("00000000 000b 6461746553657276696365 000e 67657443757272656e7444617465 00000000");
    // The parameter "bob" is 06 for a string, 07 for 3 * 2 + 1, then three bytes. Length: 37 + 4 +
    // 13 + 13 + 4 + 5 = 76 = 4c.
    QTest::newRow("getUserById: one text")
        << QStringLiteral("userService") << QStringLiteral("getUserById") << QVariantList{QStringLiteral("bob")}
        << hex(head) + hex("0000004c") + hex(envelope) +
               hex("00000000 000b 7573657253657276696365 000b 6765745573657242794964 00000001 06 07 626f62");
    // The int 3 must go out as an AMF3 integer, 04 03, and not as a double. Length: 37 + 4 + 14 +
    // 23 + 4 + 8 + 2 = 92 = 5c.
    QTest::newRow("getClassByCourseGroup: a text and an integer, in order")
        << QStringLiteral("classService") << QStringLiteral("getClassByCourseGroup")
        << QVariantList{QStringLiteral("MATH-2"), 3}
        << hex(head) + hex("0000005c") + hex(envelope) +
               hex("00000000 000c 636c617373536572766963 65 0015 676574436c617373427943 6f757273654772 6f7570"
                   "00000002 06 0d 4d4154482d32 04 03");
}

void tst_Remoting::requestOnTheWire()
{
    QFETCH(QString, service);
    QFETCH(QString, operation);
    QFETCH(QVariantList, parameters);
    QFETCH(QByteArray, bytes);
    // Calls the channel directly, past EchoService, so the service names in the rows need no
    // registration.
    m_channel->call(service, operation, parameters)->addResultHandler([](const QVariant &) {});
    QTRY_COMPARE(m_gateway->requests().size(), 1);
    const FakeGateway::Request request = m_gateway->requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/Quilo/amf"));
    QCOMPARE(request.contentType, QByteArray("application/x-amf"));
    // Compared as spaced hex so that a mismatch prints readable bytes.
    QCOMPARE(request.body.toHex(' '), bytes.toHex(' '));
    // The gateway helper reads back what the client sent.
    QVERIFY(request.decoded);
    QCOMPARE(request.calls.size(), 1);
    const RemotingGateway::Call call = request.calls.first();
    QVERIFY(call.targetUri.isEmpty());
    QCOMPARE(call.responseUri, QStringLiteral("/1"));
    QCOMPARE(call.request.headers.size(), 0);
    QCOMPARE(call.request.service, service);
    QCOMPARE(call.request.operation, operation);
    // The sizes must agree before the loop, which indexes both lists with at().
    QCOMPARE(call.request.parameters.size(), parameters.size());
    // Values are compared as text, so the numeric type after decoding does not matter; the byte
    // comparison has already fixed the type on the wire.
    for (qsizetype i = 0; i < parameters.size(); ++i)
        QCOMPARE(call.request.parameters.at(i).toString(), parameters.at(i).toString());
}

void tst_Remoting::gatewayAnswersOnTheWire()
{
    // 37 is 27 * 2 + 1, the inline length of the class name that follows.
    const QByteArray answerAlias = hex("37 6f7a6f2e72656d6f74696e672e416e73776572456e76656c6f7065");
    // The marker is 0a 03, an inline class without members, and then just its name. The body
    // length is 3d: 3 + 28 + 4 + 26 = 61.
    QCOMPARE(RemotingGateway::encodeResult(QStringLiteral("/1"), RemotingGateway::voidResult()).toHex(' '),
             (hex("0003 0000 0001 000b 2f312f6f6e526573756c74 0004 6e756c6c 0000003d 11 0a 07") + answerAlias +
              hex("00000000 0a 03 2f 6f7a6f2e72656d6f74696e672e566f6964526573756c74"))
                 .toHex(' '));
    const ErrorRecord error{QStringLiteral("No such user"), QStringLiteral("x.NotFound"), QString()};
    // 33 declares an inline class with three members: (3 << 4) | 3. Names and values follow in the
    // order type, message, stack trace, which differs from the order of the initialiser above. The
    // empty trace is 06 01, the empty string.
    QCOMPARE(RemotingGateway::encodeError(QStringLiteral("/2"), error).toHex(' '),
             (hex("0003 0000 0001 000b 2f322f6f6e537461747573 0004 6e756c6c 0000007b 11 0a 07") + answerAlias +
              hex("00000000 0a 33 31 6f7a6f2e72656d6f74696e672e4572726f725265636f7264"
                  "1b 657863657074696f6e54797065 0f 6d657373616765 15 737461636b7472616365"
                  "06 15 782e4e6f74466f756e64 06 19 4e6f20737563682075736572 06 01"))
                 .toHex(' '));
    // Several answers in one packet keep their order and their paths.
    AmfPacket packet;
    // These answers were given no response path, so their targets are the bare suffixes.
    QVERIFY(AmfPacket::decode(RemotingGateway::encodeAnswers({errorAnswer(error), resultAnswer(1.0)}), &packet));
    QCOMPARE(packet.messages.size(), 2);
    QCOMPARE(packet.messages.at(0).targetUri, QStringLiteral("/onStatus"));
    QCOMPARE(packet.messages.at(1).targetUri, QStringLiteral("/onResult"));
}

void tst_Remoting::gatewayRejectsMalformedRequests_data()
{
    QTest::addColumn<QByteArray>("packet");

    const QByteArray valid = requestPacket(
        RequestEnvelope{{}, QStringLiteral("userService"), QStringLiteral("getUserById"), {QStringLiteral("bob")}});
    QList<RemotingGateway::Call> calls;
    // Proves that the uncut packet decodes. Otherwise the cut rows could be rejected for a reason
    // that has nothing to do with the cut.
    QVERIFY(RemotingGateway::decodeRequest(valid, &calls));
    // Covers each shorter prefix, from the empty packet to one byte short; the full length is left
    // out because it is valid.
    for (qsizetype n = 0; n < valid.size(); ++n)
        QTest::addRow("cut after %d bytes", int(n)) << valid.left(n);
    QTest::newRow("a byte too many") << valid + hex("00");

    // encode() writes a matching message length, so in these rows the fault lies inside the body
    // and not in the packet around it.
    auto withBody = [](const QByteArray &body) {
        AmfPacket packet;
        packet.messages.append({QString(), QStringLiteral("/1"), body});
        return packet.encode();
    };
    const QByteArray alias = hex("0a 07 39 6f7a6f2e72656d6f74696e672e52657175657374456e76656c6f7065");
    // ffffffff reads as -1 when taken as a signed 32-bit count.
    QTest::newRow("negative header count") << withBody(hex("0a 00000001 11") + alias + hex("ffffffff"));
    // Announces 0x100000 = 1048576 headers with three bytes left. The count must be rejected
    // against the remaining bytes and not used to size anything.
    QTest::newRow("header count past the bytes") << withBody(hex("0a 00000001 11") + alias + hex("00100000 0000 01"));
    // Service "a" and operation "b" are intact, so decoding gets as far as the parameter count,
    // here the lowest signed 32-bit value.
    QTest::newRow("negative parameter count")
        << withBody(hex("0a 00000001 11") + alias + hex("00000000 0001 61 0001 62 80000000"));
    // The largest signed count, 2147483647, with a single byte behind it.
    QTest::newRow("parameter count past the bytes")
        << withBody(hex("0a 00000001 11") + alias + hex("00000000 0001 61 0001 62 7fffffff 01"));
    // Starts straight with the AVM+ marker, without the strict array that should hold the
    // argument.
    QTest::newRow("no argument list") << withBody(hex("11") + alias + hex("00000000 0001 61 0001 62 00000000"));
    // The envelope is complete, but the array has a second element, the AMF0 null 05.
    QTest::newRow("two arguments") << withBody(hex("0a 00000002 11") + alias +
                                               hex("00000000 0001 61 0001 62 00000000 05"));
    // The only argument is the AMF3 string "a": 06, then 03 for 1 * 2 + 1, then 61.
    QTest::newRow("an argument that is no envelope") << withBody(hex("0a 00000001 11 06 03 61"));
    // Readable throughout, with no headers and a null result, but of the class that belongs in the
    // other direction.
    QTest::newRow("an answer envelope") << withBody(
        hex("0a 00000001 11 0a 07 37 6f7a6f2e72656d6f74696e672e416e73776572456e76656c6f7065 00000000 01"));
    // Written out by hand because encode() would correct the length: 255 bytes are announced and
    // one follows.
    QTest::newRow("message length past the bytes") << hex("0003 0000 0001 0000 0002 2f31 000000ff 0a");
}

void tst_Remoting::gatewayRejectsMalformedRequests()
{
    QFETCH(QByteArray, packet);
    // Starts with one entry so that the last check proves a failed decode empties the list, and
    // does not merely leave an empty one alone.
    QList<RemotingGateway::Call> calls{RemotingGateway::Call{}};
    QVERIFY(!RemotingGateway::decodeRequest(packet, &calls));
    QVERIFY(calls.isEmpty());
}

// Provides a QCoreApplication, whose event loop the network tests need, without a GUI. The moc
// output is included afterwards because the Q_OBJECT class is defined in this source file and must
// be known first.
QTEST_GUILESS_MAIN(tst_Remoting)
#include "tst_Remoting.moc"
