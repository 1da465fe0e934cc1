#include "note/model/NoteModel.h"

#include "core/eventmanager/BaseModuleViewer.h"
#include "core/model/GlobalModel.h"
#include "core/view/ViewFactory.h"
#include "live/connection/model/GrantTargets.h"
#include "note/eventmanager/NoteEventLoader.h"
#include "note/eventmanager/NoteSharedPropertyManager.h"

NoteModel::NoteModel() : BaseModule(GlobalModel::getInstance())
{
    adopt(this);
    setName(QStringLiteral("note"));
    m_loader = std::make_unique<NoteEventLoader>(this);
    // Made with the model, so grants written before the area's view exists wait in its queue.
    m_writer = std::make_unique<NoteSharedPropertyManager>(this, QStringLiteral("note"), true, m_loader.get());
    setSharedPropertyManager(m_writer.get());
    GrantTargets::registerArea<NoteModel>(name());
    // The view comes with the model; its creation starts the area.
    setView(qobject_cast<BaseModuleViewer *>(
        ViewFactory::create(QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Note/view/NoteView.qml")), this)));
}

NoteModel::~NoteModel()
{
    delete view();
    setSharedPropertyManager(nullptr);
    m_writer.reset();
}

void NoteModel::initComponents()
{
    BaseModule::initComponents();
    m_writer->requestForConnection();
}

void NoteModel::reset() {}

void NoteModel::applyGrant(const QString &username, bool allowed)
{
    makeOwner(username, allowed);
}
