#include "live/dataaccess/hooks/DataAccessSetup.h"

#include "core/framework/HttpService.h"
#include "core/util/HookSlot.h"
#include "core/util/ObjectTranslator.h"
#include "core/util/Scheduler.h"
#include "core/vo/User.h"
#include "live/dataaccess/ClassDelegate.h"
#include "live/dataaccess/ServiceLocator.h"
#include "live/dataaccess/UserDelegate.h"
#include "protocol/remoting/RemotingChannel.h"

#include <QUrl>

namespace {

ozo::remoting::RemotingChannel *channel()
{
    // Lives for the run; the services are registered on it by every setUpChannel.
    static ozo::remoting::RemotingChannel *c = [] {
        auto *made = new ozo::remoting::RemotingChannel;
        // The same network access as every other request, so calls carry the session's cookies.
        made->setNetworkAccessManager(HttpService::network());
        made->setTimerHooks({[](int delayMs, std::function<void()> callback) {
                                 return Scheduler::instance().startTimer(delayMs, false, std::move(callback));
                             },
                             [](int id) { Scheduler::instance().stopTimer(id); }});
        return made;
    }();
    return c;
}

void attach(const QSharedPointer<ozo::remoting::PendingCall> &call, DataAccessSetup::ResultHandler onResult,
            DataAccessSetup::ErrorHandler onError)
{
    if (!call)
        return;
    call->addResultHandler(std::move(onResult));
    call->addErrorHandler(
        [onError = std::move(onError)](const ozo::remoting::ErrorRecord &e) { onError(e.toFields()); });
}

} // namespace

static int &timeoutOverrideMs()
{
    static HookSlot<int> ms(0);
    return ms.value();
}

void DataAccessSetup::setTimeoutOverride(int timeoutMs)
{
    timeoutOverrideMs() = timeoutMs;
}

void DataAccessSetup::setUpChannel(const QString &gatewayUrl, int timeoutMs)
{
    ozo::remoting::RemotingChannel *c = channel();
    c->setEndpoint(QUrl(gatewayUrl));
    c->setTimeoutMs(timeoutOverrideMs() > 0 ? timeoutOverrideMs() : timeoutMs);
    // Registering again replaces the same names; after a test released the locator, it brings
    // the new one's services.
    ServiceLocator::instance()->registerOn(c);
}

void DataAccessSetup::getUser(const QString &username, ResultHandler onResult, ErrorHandler onError)
{
    attach(UserDelegate().getUser(username), std::move(onResult), std::move(onError));
}

void DataAccessSetup::getInProgressClasses(const QString &username, ResultHandler onResult, ErrorHandler onError)
{
    attach(ClassDelegate().getInProgressClasses(username), std::move(onResult), std::move(onError));
}

void DataAccessSetup::getSessionById(double sessionId, ResultHandler onResult, ErrorHandler onError)
{
    attach(ClassDelegate().getSessionById(sessionId), std::move(onResult), std::move(onError));
}

void DataAccessSetup::confirmUser(const QString &username, std::function<void(const User *server)> done)
{
    getUser(
        username,
        [done](const QVariant &result) {
            const std::unique_ptr<User> user = userFrom(result);
            done(user.get());
        },
        [done](const QVariant &) { done(nullptr); });
}

std::unique_ptr<User> DataAccessSetup::userFrom(const QVariant &result)
{
    return ObjectTranslator::objectToInstance<User>(result);
}
