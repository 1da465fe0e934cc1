#pragma once

#include <QUrl>
#include <QVariantMap>

class BaseModule;
class QQuickItem;

/// How models reach their views: the shell installs a factory that holds the QML engine; an area
/// model asks it for its view by the URL of the view's QML file.
class ViewFactory
{
public:
    virtual ~ViewFactory() = default;

    /// Creates the item of a QML file. When it is a BaseModuleViewer, its module is set before its
    /// creation completes, so completing it starts the area. None when the file cannot be made.
    virtual QQuickItem *createView(const QUrl &qml, BaseModule *module = nullptr,
                                   const QVariantMap &properties = {}) = 0;

    static void install(ViewFactory *factory);
    static ViewFactory *current();
    /// The installed factory's view, or none when no factory is installed.
    static QQuickItem *create(const QUrl &qml, BaseModule *module = nullptr, const QVariantMap &properties = {});
};
