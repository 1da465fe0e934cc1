#include "presenter/pointer/model/PointerModel.h"

#include "core/assets/IAssetsFactory.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/model/GlobalModel.h"
#include "core/view/ViewFactory.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/pointer/PointerLogging.h"
#include "presenter/pointer/assets/IPointerAssets.h"
#include "presenter/pointer/eventmanager/PointerEventLoader.h"
#include "presenter/pointer/eventmanager/PointerSharedPropertyManager.h"
#include "presenter/pointer/events/PointerEvent.h"
#include "presenter/pointer/view/Pointer.h"

#include <QQmlEngine>

PointerModel::PointerModel() : BaseModule(PresenterModel::getInstance())
{
    adopt(this);
    setName(NAME);
    m_loader = std::make_unique<PointerEventLoader>(this);
    setView(qobject_cast<BaseModuleViewer *>(
        ViewFactory::create(QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Presenter/pointer/view/PointerView.qml")), this)));
}

PointerModel::~PointerModel()
{
    delete view();
    setSharedPropertyManager(nullptr);
    m_writer.reset();
}

PointerModel *PointerModel::create(QQmlEngine *, QJSEngine *)
{
    PointerModel *model = getInstance();
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    return model;
}

void PointerModel::initComponents()
{
    if (m_writer)
        return; // asked for once, however often the view is shown
    BaseModule::initComponents();
    if (IAssetsFactory *factory = GlobalModel::assetsFactory()) {
        m_assets = factory->pointerAssets();
        setAssets(m_assets);
    }
    m_writer = std::make_unique<PointerSharedPropertyManager>(this, NAME, false, m_loader.get());
    setSharedPropertyManager(m_writer.get());
    m_writer->requestForConnection();
}

void PointerModel::placeView(QQuickItem *panel, QQuickItem *content)
{
    auto *pointer = qobject_cast<Pointer *>(view());
    if (!pointer)
        return;
    pointer->setParentItem(panel);
    pointer->setContainer(content);
}

void PointerModel::setLocation(const OzoPoint &location)
{
    const bool changed = !m_hasLocation || !(m_location == location);
    m_location = location;
    m_hasLocation = true;
    qCDebug(lcPointer) << "pointer at" << location.x << location.y;
    if (changed)
        Q_EMIT locationChanged();
    PointerEvent event(PointerEvent::POINTER_MOVED);
    dispatchEvent(event);
}

void PointerModel::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    qCInfo(lcPointer) << (enabled ? "pointer sharing on" : "pointer sharing off");
    Q_EMIT enabledChanged();
    PointerEvent event(enabled ? PointerEvent::POINTER_ENABLED : PointerEvent::POINTER_DISABLED);
    dispatchEvent(event);
}

void PointerModel::setMarginX(qreal margin)
{
    if (qFuzzyCompare(m_marginX + 1, margin + 1))
        return;
    m_marginX = margin;
    Q_EMIT marginChanged();
}

void PointerModel::setMarginY(qreal margin)
{
    if (qFuzzyCompare(m_marginY + 1, margin + 1))
        return;
    m_marginY = margin;
    Q_EMIT marginChanged();
}

void PointerModel::reset()
{
    if (m_enabled) {
        m_enabled = false;
        Q_EMIT enabledChanged();
    }
}
