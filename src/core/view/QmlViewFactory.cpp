#include "core/view/QmlViewFactory.h"

#include "core/CoreLogging.h"
#include "core/eventmanager/BaseModuleViewer.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

QmlViewFactory::QmlViewFactory(QQmlEngine *engine) : m_engine(engine) {}

QQuickItem *QmlViewFactory::createView(const QUrl &qml, BaseModule *module, const QVariantMap &properties)
{
    QQmlComponent component(m_engine, qml, QQmlComponent::PreferSynchronous);
    if (component.isError()) {
        qCWarning(lcViewFactory).noquote() << component.errorString();
        return nullptr;
    }
    QObject *object = component.beginCreate(m_engine->rootContext());
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        delete object;
        qCWarning(lcViewFactory) << qml << "is not an item";
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    // As initial properties, so that they can be a view's required ones.
    component.setInitialProperties(item, properties);
    if (auto *viewer = qobject_cast<BaseModuleViewer *>(item); viewer && module)
        viewer->setModule(module);
    component.completeCreate();
    return item;
}
