#include "chat/model/ChatModel.h"

#include "chat/eventmanager/ChatEventLoader.h"
#include "chat/eventmanager/ChatSharedPropertyManager.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/model/GlobalModel.h"
#include "core/view/ViewFactory.h"
#include "live/connection/model/GrantTargets.h"

ChatModel::ChatModel() : BaseModule(GlobalModel::getInstance())
{
    adopt(this);
    setName(QStringLiteral("chat"));
    m_loader = std::make_unique<ChatEventLoader>(this);
    // Made with the model, so grants written before the area's view exists wait in its queue.
    m_writer = std::make_unique<ChatSharedPropertyManager>(this, QStringLiteral("chat"), true, m_loader.get());
    setSharedPropertyManager(m_writer.get());
    GrantTargets::registerArea<ChatModel>(name());
    // The view comes with the model; its creation starts the area.
    setView(qobject_cast<BaseModuleViewer *>(
        ViewFactory::create(QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Chat/view/ChatView.qml")), this)));
}

ChatModel::~ChatModel()
{
    delete view();
    setSharedPropertyManager(nullptr);
    m_writer.reset();
}

void ChatModel::initComponents()
{
    BaseModule::initComponents();
    m_writer->requestForConnection();
}

void ChatModel::reset() {}

void ChatModel::applyGrant(const QString &username, bool allowed)
{
    makeOwner(username, allowed);
}
