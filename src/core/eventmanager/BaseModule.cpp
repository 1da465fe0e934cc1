#include "core/eventmanager/BaseModule.h"

#include "core/eventmanager/BaseModuleEvent.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/eventmanager/SharedPropertyManager.h"
#include "core/model/GlobalModel.h"
#include "core/vo/ClassMode.h"
#include "core/vo/User.h"

BaseModule::BaseModule(BaseModule *parent) : EventDispatcher(nullptr), m_parentModule(parent)
{
    if (m_parentModule) {
        updatePermissions();
        m_parentModule->addEventListener(
            BaseModuleEvent::GRANTS_CHANGED, [this](Event &) { updatePermissions(); }, this);
    }
}

BaseModule::~BaseModule() = default;

BaseModuleViewer *BaseModule::view() const
{
    return m_view.data();
}

bool BaseModule::isUserOwner(const User *user) const
{
    if (GlobalModel::getInstance()->classMode() == ClassMode::PLAYBACK)
        return false;
    if (user && m_owners.value(user->username()).toBool())
        return true;
    return m_parentModule && m_parentModule->isUserOwner(user);
}

void BaseModule::updatePermissions()
{
    GlobalModel *global = GlobalModel::getInstance();
    if (global->classMode() == ClassMode::PLAYBACK)
        return;
    const bool permission = isUserOwner(global->currentUser());
    if (permission != m_hasPermission) {
        setHasPermission(permission);
        raiseGrantsChanged();
    }
}

void BaseModule::makeOwner(const QString &userName, bool grant)
{
    if (grant)
        m_owners.insert(userName, true);
    else
        m_owners.remove(userName);
    updatePermissions();
    raiseGrantsChanged();
}

void BaseModule::raiseGrantsChanged()
{
    BaseModuleEvent event(BaseModuleEvent::GRANTS_CHANGED);
    dispatchEvent(event);
}

void BaseModule::setHasPermission(bool permission)
{
    if (m_hasPermission == permission)
        return;
    m_hasPermission = permission;
    Q_EMIT hasPermissionChanged();
}

void BaseModule::initComponents() {}

void BaseModule::connect()
{
    if (m_sharedPropertyManager && !m_sharedPropertyManager->connected())
        m_sharedPropertyManager->connect();
}

void BaseModule::disconnect()
{
    if (m_sharedPropertyManager)
        m_sharedPropertyManager->disconnect();
}

void BaseModule::reset() {}

void BaseModule::setConnected(bool connected)
{
    if (m_connected == connected)
        return;
    m_connected = connected;
    Q_EMIT connectedChanged();
}

void BaseModule::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
}

void BaseModule::setView(BaseModuleViewer *view)
{
    if (m_view == view)
        return;
    m_view = view;
    Q_EMIT viewChanged();
}

void BaseModule::setPlaybackMode(bool on)
{
    if (m_playbackMode == on)
        return;
    m_playbackMode = on;
    Q_EMIT playbackModeChanged();
}

void BaseModule::setLiveMode(bool on)
{
    if (m_liveMode == on)
        return;
    m_liveMode = on;
    Q_EMIT liveModeChanged();
}

void BaseModule::setAssets(IAssets *assets)
{
    if (m_assets == assets)
        return;
    m_assets = assets;
    Q_EMIT assetsChanged();
}

void BaseModule::setLang(ILanguage *lang)
{
    if (m_lang == lang)
        return;
    m_lang = lang;
    Q_EMIT langChanged();
}

void BaseModule::setSharedPropertyManager(SharedPropertyManager *manager)
{
    if (m_sharedPropertyManager == manager)
        return;
    m_sharedPropertyManager = manager;
    Q_EMIT sharedPropertyManagerChanged();
}

void BaseModule::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    Q_EMIT titleChanged();
}

void BaseModule::setIcon(const QUrl &icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    Q_EMIT iconChanged();
}

void BaseModule::setSettingOptions(const QList<ISettingOption *> &options)
{
    m_settingOptions = options;
    Q_EMIT settingOptionsChanged();
}
