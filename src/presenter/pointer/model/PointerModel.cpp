#include "presenter/pointer/model/PointerModel.h"

#include "core/model/GlobalModel.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/pointer/eventmanager/PointerEventLoader.h"
#include "presenter/pointer/eventmanager/PointerSharedPropertyManager.h"

static PointerModel *s_instance = nullptr;

PointerModel *PointerModel::getInstance()
{
    if (!s_instance)
        new PointerModel; // stores itself first, so what it builds may ask for it
    return s_instance;
}

void PointerModel::releaseInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

PointerModel::PointerModel() : BaseModule(PresenterModel::getInstance())
{
    s_instance = this;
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
