#include "core/view/ViewFactory.h"

#include "core/CoreLogging.h"


static ViewFactory *s_viewFactory = nullptr;

void ViewFactory::install(ViewFactory *factory)
{
    s_viewFactory = factory;
}

ViewFactory *ViewFactory::current()
{
    return s_viewFactory;
}

QQuickItem *ViewFactory::create(const QUrl &qml, BaseModule *module, const QVariantMap &properties)
{
    if (!s_viewFactory) {
        qCDebug(lcViewFactory) << "no view factory installed for" << qml;
        return nullptr;
    }
    return s_viewFactory->createView(qml, module, properties);
}
