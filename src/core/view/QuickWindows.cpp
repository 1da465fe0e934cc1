#include "core/view/QuickWindows.h"

#include "core/CoreLogging.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>

// The application's top-level window: the focused one, else the first visible one.
QQuickItem *QuickWindows::topLevelItem()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    if (auto *focused = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow()))
        return focused->contentItem();
    QQuickWindow *fallback = nullptr;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (!quick)
            continue;
        if (quick->isVisible())
            return quick->contentItem();
        if (!fallback)
            fallback = quick;
    }
    return fallback ? fallback->contentItem() : nullptr;
}

// The engine that made the parent or its window; a window's content item is made in C++, so its
// QML children are asked as well.
QQmlEngine *QuickWindows::engineFor(QQuickItem *item)
{
    for (QQuickItem *i = item; i; i = i->parentItem()) {
        if (QQmlEngine *engine = qmlEngine(i))
            return engine;
    }
    QQuickWindow *window = item->window();
    if (!window)
        return nullptr;
    if (auto *view = qobject_cast<QQuickView *>(window))
        return view->engine();
    if (QQmlEngine *engine = qmlEngine(window))
        return engine;
    for (QQuickItem *child : window->contentItem()->childItems()) {
        if (QQmlEngine *engine = qmlEngine(child))
            return engine;
    }
    return nullptr;
}

void QuickWindows::addModuleImportPath(QQmlEngine *engine)
{
    const QString path = MODULE_IMPORT_PATH;
    if (engine && !engine->importPathList().contains(path))
        engine->addImportPath(path);
}

QObject *QuickWindows::open(QQmlEngine *engine, const QUrl &qml, const QVariantMap &initialProperties,
                            QQmlContext *context, QObject *owner, const QMetaObject *type)
{
    if (!engine) {
        qCWarning(lcViewFactory).noquote() << "no QML engine to make" << qml.toString();
        return nullptr;
    }
    addModuleImportPath(engine);
    QQmlComponent component(engine, qml);
    return create(component, initialProperties, context, owner, type);
}

QObject *QuickWindows::create(QQmlComponent &component, const QVariantMap &initialProperties, QQmlContext *context,
                              QObject *owner, const QMetaObject *type)
{
    const auto errorsSince = [&component](qsizetype first) {
        QStringList texts;
        const QList<QQmlError> errors = component.errors();
        for (qsizetype i = first; i < errors.size(); ++i)
            texts << errors.at(i).toString();
        return texts.join(QLatin1Char('\n'));
    };
    QQmlEngine *engine = component.engine();
    // Made in three steps rather than by createWithInitialProperties, which in Qt 6.4 keeps an object
    // whose required properties are left unset and returns nothing: here that object is deleted.
    QObject *object =
        component.isReady() && engine ? component.beginCreate(context ? context : engine->rootContext()) : nullptr;
    if (object) {
        const qsizetype before = component.errors().size();
        component.setInitialProperties(object, initialProperties);
        const qsizetype set = component.errors().size();
        if (set > before)
            qCWarning(lcViewFactory).noquote() << component.url().toString() << "-" << errorsSince(before);
        component.completeCreate();
        if (component.errors().size() > set) {
            qCWarning(lcViewFactory).noquote()
                << "could not make" << component.url().toString() << "-" << errorsSince(set);
            delete object;
            return nullptr;
        }
    }
    if (!object) {
        qCWarning(lcViewFactory).noquote()
            << "could not make" << component.url().toString() << "-"
            << (component.isError() ? component.errorString().trimmed() : QStringLiteral("the component is not ready"));
        return nullptr;
    }
    if (type && !type->cast(object)) {
        qCWarning(lcViewFactory).noquote()
            << component.url().toString() << "makes a" << object->metaObject()->className() << "where a"
            << type->className() << "was wanted";
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    if (owner)
        object->setParent(owner);
    return object;
}
