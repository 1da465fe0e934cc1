#include "core/eventmanager/GlobalEventLoader.h"

#include "core/CoreLogging.h"
#include "core/eventmanager/GlobalSharedEvent.h"
#include "core/eventmanager/GlobalSharedPropertyManager.h"
#include "core/model/GlobalModel.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"

GlobalEventLoader::GlobalEventLoader(GlobalModel *model) : m_model(model) {}

void GlobalEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    if (event.prefix() == GlobalSharedEvent::OWNER) {
        const QString userName = event.param(0);
        if (userName.isEmpty())
            return;
        // The text "true" and the Boolean true both grant; anything else, a deletion included, withdraws.
        changeSessionOwner(userName, event.value().toString() == QLatin1String("true"));
    } else if (event.prefix() == GlobalSharedEvent::LAYOUT) {
        if (event.value().isValid())
            changeLayout(event.value().toString());
    } else {
        qCDebug(lcGlobal) << "ignored key" << event.key();
    }
}

void GlobalEventLoader::connectHandler()
{
    const User *user = m_model->currentUser();
    if (user && user->role() == UserRole::TEACHER && m_model->mSharedPropertyManager())
        m_model->mSharedPropertyManager()->changeSessionOwner(user->username(), true);
}

void GlobalEventLoader::reset() {}

void GlobalEventLoader::changeSessionOwner(const QString &userName, bool grant)
{
    m_model->makeOwner(userName, grant);
}

void GlobalEventLoader::changeLayout(const QString &layoutName)
{
    m_model->changeLayout(layoutName);
}
