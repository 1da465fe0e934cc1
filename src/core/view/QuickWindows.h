#pragma once

#include <QLatin1StringView>
#include <QVariantMap>

class QObject;
class QQmlComponent;
class QQmlContext;
class QQmlEngine;
class QQuickItem;
class QUrl;
struct QMetaObject;

/// Where a box or window made from C++ finds its place and its QML engine, and the one way such a
/// box or window is made from its QML file.
namespace QuickWindows {
/// The resource folder the application's QML modules stand in; Qt 6.4 does not look for modules
/// there by itself.
inline constexpr QLatin1StringView MODULE_IMPORT_PATH{"qrc:/qt/qml"};

/// The application's top-level window's content item: the focused window, else the first visible
/// one, else the first; none without a GUI application or a Qt Quick window.
QQuickItem *topLevelItem();
/// The engine that made the item, one of its parents or its window; a window's content item is
/// made in C++, so its QML children are asked as well.
QQmlEngine *engineFor(QQuickItem *item);

/// Lets the engine find the application's QML modules; adding the path again changes nothing.
void addModuleImportPath(QQmlEngine *engine);

/// Makes the object that the QML file at `qml` declares, with those initial properties (a view's
/// required ones among them), in `context` or else the engine's root context, after the engine was
/// given the modules' import path. The object belongs to C++, and to `owner` when one is given.
/// When the file does not load, makes nothing or makes an object that is not a `type`, the
/// component's errors are logged with the file's address and nothing is returned.
QObject *open(QQmlEngine *engine, const QUrl &qml, const QVariantMap &initialProperties = {},
              QQmlContext *context = nullptr, QObject *owner = nullptr, const QMetaObject *type = nullptr);

/// The same from a component the caller made (from inline QML, say).
QObject *create(QQmlComponent &component, const QVariantMap &initialProperties = {}, QQmlContext *context = nullptr,
                QObject *owner = nullptr, const QMetaObject *type = nullptr);

/// `open` for an object of type `T`, or nothing.
template <class T>
T *open(QQmlEngine *engine, const QUrl &qml, const QVariantMap &initialProperties = {}, QQmlContext *context = nullptr,
        QObject *owner = nullptr)
{
    return static_cast<T *>(open(engine, qml, initialProperties, context, owner, &T::staticMetaObject));
}
} // namespace QuickWindows
