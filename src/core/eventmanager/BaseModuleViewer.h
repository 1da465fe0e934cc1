#pragma once

#include "core/eventmanager/BaseModule.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

/// The base of every area view. Disabled until its area first connects (always enabled in
/// playback); when its creation completes it starts its area.
class BaseModuleViewer : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BaseModule *module READ module WRITE setModule NOTIFY moduleChanged)

public:
    explicit BaseModuleViewer(QQuickItem *parent = nullptr);
    ~BaseModuleViewer() override;

    BaseModule *module() const { return m_module; }
    void setModule(BaseModule *module);

Q_SIGNALS:
    void moduleChanged();

protected:
    void componentComplete() override;
    /// Runs once the view's creation is complete; overrides call the base first.
    virtual void showHandler();

private:
    void updateEnabled();

    QPointer<BaseModule> m_module;
    int m_connectListener = 0;
};
