#include "presenter/model/PresenterModel.h"

#include "core/model/GlobalModel.h"
#include "presenter/eventmanager/PresenterEventLoader.h"
#include "presenter/eventmanager/PresenterSharedPropertyManager.h"
#include "live/connection/model/GrantTargets.h"

static PresenterModel *s_instance = nullptr;

PresenterModel *PresenterModel::getInstance()
{
    if (!s_instance)
        new PresenterModel; // stores itself first, so what it builds may ask for it
    return s_instance;
}

void PresenterModel::releaseInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

PresenterModel::PresenterModel() : BaseModule(GlobalModel::getInstance())
{
    s_instance = this;
    setName(QStringLiteral("presenter"));
    m_loader = std::make_unique<PresenterEventLoader>(this);
    // Made with the model, so grants written before the area's view exists wait in its queue.
    m_writer = std::make_unique<PresenterSharedPropertyManager>(this, QStringLiteral("presenter"), true, m_loader.get());
    setSharedPropertyManager(m_writer.get());
    GrantTargets::setPresenter([](const QString &username, bool allowed) {
        PresenterModel::getInstance()->mSharedPropertyManager()->changeGrant(username, allowed);
    });
}

PresenterModel::~PresenterModel()
{
    setSharedPropertyManager(nullptr);
    m_writer.reset();
}

void PresenterModel::initComponents()
{
    BaseModule::initComponents();
    m_writer->requestForConnection();
}

void PresenterModel::reset()
{
}

void PresenterModel::applyGrant(const QString &username, bool allowed)
{
    makeOwner(username, allowed);
}
