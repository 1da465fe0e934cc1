#include "presenter/model/PresenterModel.h"

#include "core/eventmanager/BaseModuleViewer.h"
#include "core/model/GlobalModel.h"
#include "core/view/ViewFactory.h"
#include "live/connection/model/GrantTargets.h"
#include "presenter/eventmanager/PresenterEventLoader.h"
#include "presenter/eventmanager/PresenterSharedPropertyManager.h"

PresenterModel::PresenterModel() : BaseModule(GlobalModel::getInstance())
{
    adopt(this);
    setName(QStringLiteral("presenter"));
    m_loader = std::make_unique<PresenterEventLoader>(this);
    // Made with the model, so grants written before the area's view exists wait in its queue.
    m_writer =
        std::make_unique<PresenterSharedPropertyManager>(this, QStringLiteral("presenter"), true, m_loader.get());
    setSharedPropertyManager(m_writer.get());
    GrantTargets::registerArea<PresenterModel>(name());
    // The view comes with the model; its creation starts the area.
    setView(qobject_cast<BaseModuleViewer *>(
        ViewFactory::create(QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Presenter/view/PresenterView.qml")), this)));
}

PresenterModel::~PresenterModel()
{
    delete view();
    setSharedPropertyManager(nullptr);
    m_writer.reset();
}

void PresenterModel::initComponents()
{
    BaseModule::initComponents();
    m_writer->requestForConnection();
}

void PresenterModel::reset() {}

void PresenterModel::applyGrant(const QString &username, bool allowed)
{
    makeOwner(username, allowed);
}
