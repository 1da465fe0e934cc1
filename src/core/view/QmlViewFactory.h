#pragma once

#include "core/view/ViewFactory.h"

class QQmlEngine;

/// The view factory over a QML engine: creates an item from its QML file, sets the module of an
/// area view before completing it, and keeps C++ ownership (layouts move views, never copy them).
class QmlViewFactory : public ViewFactory
{
public:
    explicit QmlViewFactory(QQmlEngine *engine);
    QQuickItem *createView(const QUrl &qml, BaseModule *module = nullptr, const QVariantMap &properties = {}) override;

private:
    QQmlEngine *m_engine;
};
