#include "attendeelist/model/AttendanceModel.h"

#include "attendeelist/eventmanager/AttendanceEventLoader.h"
#include "attendeelist/eventmanager/AttendanceSharedPropertyManager.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/model/GlobalModel.h"
#include "core/view/ViewFactory.h"
#include "media/model/AttendanceLink.h"

AttendanceModel::AttendanceModel() : BaseModule(GlobalModel::getInstance())
{
    adopt(this);
    setName(QStringLiteral("attendance"));
    m_loader = std::make_unique<AttendanceEventLoader>(this);
    // Made with the model, so grants written before the area's view exists wait in its queue.
    m_writer =
        std::make_unique<AttendanceSharedPropertyManager>(this, QStringLiteral("attendance"), true, m_loader.get());
    setSharedPropertyManager(m_writer.get());
    AttendanceLink::install({{}, [] { return static_cast<EventDispatcher *>(AttendanceModel::getInstance()); }});
    // The view comes with the model; its creation starts the area.
    setView(qobject_cast<BaseModuleViewer *>(
        ViewFactory::create(QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Attendeelist/view/AttendanceView.qml")), this)));
}

AttendanceModel::~AttendanceModel()
{
    AttendanceLink::uninstall();
    delete view();
    setSharedPropertyManager(nullptr);
    m_writer.reset();
}

void AttendanceModel::initComponents()
{
    BaseModule::initComponents();
    m_writer->requestForConnection();
}

void AttendanceModel::reset() {}
