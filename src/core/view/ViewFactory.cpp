#include "core/view/ViewFactory.h"

#include "core/CoreLogging.h"
#include "core/util/HookSlot.h"

static ViewFactory *&installed()
{
    static HookSlot<ViewFactory *> slot;
    return slot.value();
}

void ViewFactory::install(ViewFactory *factory)
{
    installed() = factory;
}

ViewFactory *ViewFactory::current()
{
    return installed();
}

QQuickItem *ViewFactory::create(const QUrl &qml, BaseModule *module, const QVariantMap &properties)
{
    if (!installed()) {
        qCDebug(lcViewFactory) << "no view factory installed for" << qml;
        return nullptr;
    }
    return installed()->createView(qml, module, properties);
}
