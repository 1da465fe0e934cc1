#include "core/seams/PhonePopUps.h"

#include "core/CoreLogging.h"
#include "core/util/HookSlot.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace {
IPhonePopUpLayer *&installedLayer()
{
    static HookSlot<IPhonePopUpLayer *> layer;
    return layer.value();
}
} // namespace

PhonePopUps::PhonePopUps()
{
    adopt(this);
}

PhonePopUps *PhonePopUps::create(QQmlEngine *, QJSEngine *)
{
    PhonePopUps *instance = getInstance();
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

void PhonePopUps::install(IPhonePopUpLayer *layer)
{
    installedLayer() = layer;
}

IPhonePopUpLayer *PhonePopUps::layer()
{
    return installedLayer();
}

bool PhonePopUps::open(QQuickItem *content, const QString &skin, qreal width, qreal height)
{
    if (!content)
        return false;
    if (!installedLayer()) {
        qCWarning(lcViewFactory) << "no phone pop-up layer to open" << content->objectName() << "on";
        return false;
    }
    // Known before the layer opens it: a pop-up without a fade reports its opening at once.
    m_open.insert(content, false);
    QQuickItem *popUp = installedLayer()->open(content, skin, QSizeF(width, height));
    if (!popUp) {
        m_open.remove(content);
        return false;
    }
    m_popUps.insert(content, popUp);
    // The content goes with its pop-up.
    connect(content, &QObject::destroyed, this, [this, content] {
        m_popUps.remove(content);
        m_open.remove(content);
    });
    return true;
}

QQuickItem *PhonePopUps::popUpOf(QQuickItem *content) const
{
    return m_popUps.value(content).data();
}

void PhonePopUps::close(QQuickItem *content)
{
    if (QQuickItem *popUp = popUpOf(content); popUp && installedLayer())
        installedLayer()->close(popUp);
}

void PhonePopUps::remove(QQuickItem *content)
{
    if (QQuickItem *popUp = popUpOf(content); popUp && installedLayer())
        installedLayer()->remove(popUp);
}

bool PhonePopUps::isOpen(QQuickItem *content) const
{
    return m_open.value(content, false);
}

void PhonePopUps::reportOpened(QQuickItem *content)
{
    if (!m_open.contains(content))
        return;
    m_open.insert(content, true);
    Q_EMIT opened(content);
}
