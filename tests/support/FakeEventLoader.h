/*
 * Notes each call in public fields that a test reads afterwards; handleEvent and connectHandler
 * also write to one shared log, which shows their order relative to each other, while reset and
 * server messages stay out of it.
 */
#pragma once

#include "core/eventmanager/IEventLoader.h"

#include <QList>
#include <QStringList>
#include <functional>

/// An event loader that records what it is handed, for tests of the shared-state layer.
class FakeEventLoader : public IEventLoader
{
public:
    struct Handled
    {
        OzoEvent event;
        double timeStamp = 0;
        bool moreFollows = false;
    };

    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override
    {
        handled.append({event, timeStamp, moreFollows});
        log << QStringLiteral("handle:") + event.key();
    }
    void connectHandler() override
    {
        ++connectHandlerCalls;
        log << QStringLiteral("connectHandler");
        // Runs after the counter and the log are updated, so the callback already sees this call
        // recorded.
        if (onConnectHandler)
            onConnectHandler();
    }
    void reset() override { ++resetCalls; }
    void onServerMessage(const QString &method, const QVariantList &args) override
    {
        serverMessages.append({method, args});
    }

    QList<Handled> handled;
    QStringList log;
    int connectHandlerCalls = 0;
    int resetCalls = 0;
    QList<QPair<QString, QVariantList>> serverMessages;
    std::function<void()> onConnectHandler;
};
