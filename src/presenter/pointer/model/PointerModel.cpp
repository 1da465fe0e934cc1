#include "presenter/pointer/model/PointerModel.h"

#include "core/model/GlobalModel.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/pointer/eventmanager/PointerEventLoader.h"
#include "presenter/pointer/eventmanager/PointerSharedPropertyManager.h"

PointerModel::PointerModel() : BaseModule(PresenterModel::getInstance())
{
    adopt(this);
    setName(QStringLiteral("pointer"));
    m_loader = std::make_unique<PointerEventLoader>(this);
    // Made with the model, so grants written before the area's view exists wait in its queue.
    m_writer = std::make_unique<PointerSharedPropertyManager>(this, QStringLiteral("pointer"), false, m_loader.get());
    setSharedPropertyManager(m_writer.get());
}

PointerModel::~PointerModel()
{
    setSharedPropertyManager(nullptr);
    m_writer.reset();
}

void PointerModel::initComponents()
{
    BaseModule::initComponents();
    m_writer->requestForConnection();
}

void PointerModel::reset()
{
}
