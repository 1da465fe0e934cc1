#pragma once

#include "core/framework/CommandDispatcher.h"
#include "core/model/GlobalModel.h"
#include "core/util/Singletons.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "live/connection/model/GrantTargets.h"
#include "presenter/control/PresenterControl.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/model/PresenterModuleFactory.h"
#include "presenter/model/ShareChoosers.h"
#include "presenter/pointer/control/PointerControl.h"
#include "presenter/pointer/model/PointerModel.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "support/FakeMediaConnection.h"
#include "support/FakeScheduler.h"

#include <QtTest>
#include <memory>

/// One participant in a live class on a fake media server: the presenter area (and, when asked,
/// the pointer) with their objects open, the front controllers made, and the server's echo of
/// every write under the test's control.
class PresenterFixture
{
public:
    explicit PresenterFixture(const QString &username = QStringLiteral("teacher"), bool host = true,
                              const QString &platform = {}, const QVariantMap &extraParams = {})
    {
        scheduler = std::make_unique<FakeScheduler>();
        connection = std::make_unique<FakeMediaConnection>();
        connection->install();
        QVariantMap params{{QStringLiteral("mode"), QStringLiteral("live")}};
        if (!platform.isEmpty())
            params.insert(QStringLiteral("platform"), platform);
        params.insert(extraParams);
        GlobalModel::setInitParams(params);
        user.setUsername(username);
        user.setFirstName(QStringLiteral("F"));
        user.setLastName(QStringLiteral("L"));
        session.setCourseCode(QStringLiteral("C1"));
        session.setGroupNo(1);
        session.setDatetime(QStringLiteral("D"));
        GlobalModel *global = GlobalModel::getInstance();
        global->setCurrentUser(&user);
        global->setSession(&session);
        if (host)
            global->makeOwner(username);
        WhiteboardModel::install();
        presenterControl = std::make_unique<PresenterControl>();
        pointerControl = std::make_unique<PointerControl>();
    }

    ~PresenterFixture()
    {
        presenterControl.reset();
        pointerControl.reset();
        PointerModel::releaseInstance();
        PresenterModel::releaseInstance();
        // The rest, newest first (a whiteboard's conversion progress goes before the global model),
        // the tab factory among them, and every hook: the tab maker, the choosers, the grant writers.
        Singletons::releaseAll();
        connection.reset();
        scheduler.reset();
        GlobalModel::setInitParams({});
    }

    /// Starts an area as its view would and opens its object with an empty first report.
    FakeSharedObject *open(BaseModule *area)
    {
        const int before = int(connection->calls.size());
        area->initComponents();
        scheduler->advance(1000);
        if (connection->calls.size() == before)
            return nullptr;
        connection->answer(int(connection->calls.size()) - 1);
        FakeSharedObject *o = connection->lastObject();
        o->report({});
        return o;
    }

    FakeSharedObject *openPresenter()
    {
        presenter = open(PresenterModel::getInstance());
        return presenter;
    }

    /// The server's echo of everything written since the last echo, as one report.
    void echo(FakeSharedObject *o = nullptr)
    {
        o = o ? o : presenter;
        SharedObjectSyncList entries;
        for (qsizetype i = echoed.value(o); i < o->writes.size(); ++i)
            entries.append({SharedObjectSync::Kind::Success, o->writes.at(i).first});
        echoed[o] = o->writes.size();
        if (!entries.isEmpty())
            o->report(entries);
    }

    /// Another member's write, reported to this participant.
    void report(const QString &key, const QVariant &value, FakeSharedObject *o = nullptr)
    {
        o = o ? o : presenter;
        o->serverSet(key, value);
        o->report({{SharedObjectSync::Kind::Change, key}});
    }

    /// The keys written since the last call, in order.
    QStringList takeWrites(FakeSharedObject *o = nullptr)
    {
        o = o ? o : presenter;
        QStringList keys;
        for (qsizetype i = taken.value(o); i < o->writes.size(); ++i)
            keys << o->writes.at(i).first + QLatin1Char('=') + o->writes.at(i).second.toString();
        taken[o] = o->writes.size();
        return keys;
    }

    std::unique_ptr<FakeScheduler> scheduler;
    std::unique_ptr<FakeMediaConnection> connection;
    std::unique_ptr<PresenterControl> presenterControl;
    std::unique_ptr<PointerControl> pointerControl;
    User user;
    ClassSession session;
    FakeSharedObject *presenter = nullptr;
    QHash<FakeSharedObject *, qsizetype> echoed;
    QHash<FakeSharedObject *, qsizetype> taken;
};
