#pragma once

#include "core/model/GlobalModel.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"

#include <memory>

/// The user and the class session most tests start from, set on the session-wide model: a session
/// of course "C1", group 3, held on "D". The test keeps the fixture until its cleanup().
struct SessionFixture
{
    std::unique_ptr<User> user;
    std::unique_ptr<ClassSession> session;

    void install(GlobalModel *global, const QString &username, int role)
    {
        user = std::make_unique<User>();
        user->setUsername(username);
        user->setRole(role);
        global->setCurrentUser(user.get());
        session = std::make_unique<ClassSession>();
        session->setCourseCode(QStringLiteral("C1"));
        session->setGroupNo(3);
        session->setDatetime(QStringLiteral("D"));
        global->setSession(session.get());
    }
    void reset()
    {
        user.reset();
        session.reset();
    }
};
