#include "core/eventmanager/BaseModuleViewer.h"

#include "core/eventmanager/BaseModuleEvent.h"
#include "core/model/GlobalModel.h"
#include "core/vo/ClassMode.h"

BaseModuleViewer::BaseModuleViewer(QQuickItem *parent) : QQuickItem(parent)
{
    setEnabled(false);
}

BaseModuleViewer::~BaseModuleViewer()
{
    if (m_module && m_connectListener)
        m_module->removeEventListener(m_connectListener);
}

void BaseModuleViewer::componentComplete()
{
    QQuickItem::componentComplete();
    // A view that serves no area (the publishers strips) has nothing to wait for.
    if (!m_module)
        setEnabled(true);
    showHandler();
}

void BaseModuleViewer::showHandler()
{
    if (m_module)
        m_module->initComponents();
}

void BaseModuleViewer::setModule(BaseModule *module)
{
    if (!module || module == m_module)
        return;
    if (m_module && m_connectListener)
        m_module->removeEventListener(m_connectListener);
    m_module = module;
    updateEnabled();
    m_connectListener = module->addEventListener(
        BaseModuleEvent::CONNECT, [this](Event &) { updateEnabled(); }, this);
    Q_EMIT moduleChanged();
}

void BaseModuleViewer::updateEnabled()
{
    // The launch parameters decide, not the model's class mode: every start path sets both alike.
    const bool playback = GlobalModel::initParams().value(QStringLiteral("mode")).toString() == ClassMode::PLAYBACK;
    setEnabled(playback || (m_module && m_module->connected()));
}
