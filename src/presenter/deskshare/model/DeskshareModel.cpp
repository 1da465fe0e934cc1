#include "presenter/deskshare/model/DeskshareModel.h"

#include "core/model/GlobalModel.h"
#include "presenter/deskshare/eventmanager/DeskshareEventLoader.h"
#include "presenter/deskshare/eventmanager/DeskshareSharedPropertyManager.h"
#include "live/connection/model/GrantTargets.h"

DeskshareModel::DeskshareModel() : BaseModule(GlobalModel::getInstance())
{
    adopt(this);
    setName(QStringLiteral("deskshare"));
    m_loader = std::make_unique<DeskshareEventLoader>(this);
    // Made with the model, so grants written before the area's view exists wait in its queue.
    m_writer = std::make_unique<DeskshareSharedPropertyManager>(this, QStringLiteral("deskshare"), true, m_loader.get());
    setSharedPropertyManager(m_writer.get());
    GrantTargets::registerArea<DeskshareModel>(name());
    m_writer->requestForConnection();
}

DeskshareModel::~DeskshareModel()
{
    setSharedPropertyManager(nullptr);
    m_writer.reset();
}

void DeskshareModel::reset()
{
}

void DeskshareModel::applyGrant(const QString &username, bool allowed)
{
    makeOwner(username, allowed);
}
