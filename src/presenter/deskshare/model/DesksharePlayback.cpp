/*
 * Feeds a replayed class's clock events to the local desk-share program. init2() puts a fresh
 * connector into the desk-share model and subscribes to the clock; each event then looks the
 * connector up in the model again and forwards to it. Before init2() has run, m_model is null and
 * the forwards do nothing.
 */
#include "presenter/deskshare/model/DesksharePlayback.h"

#include "core/framework/EventDispatcher.h"
#include "presenter/deskshare/events/DeskshareEvent.h"
#include "presenter/deskshare/model/DeskshareClock.h"
#include "presenter/deskshare/model/DeskshareConnector.h"
#include "presenter/deskshare/model/DeskshareModel.h"

DesksharePlayback::DesksharePlayback()
{
    adopt(this);
}

DesksharePlayback::~DesksharePlayback()
{
    if (m_clock)
        m_clock->removeEventListeners(this);
}

void DesksharePlayback::init2()
{
    m_model = DeskshareModel::getInstance();
    auto connector = std::make_unique<DeskshareConnector>();
    // The raw pointer is taken first because the move hands ownership to the model.
    DeskshareConnector *installed = connector.get();
    m_model->setDeskshareConnector(std::move(connector));
    installed->init2();
    // A repeated init2() replaces the connector but keeps the listeners already registered.
    if (m_clock)
        return;
    m_clock = DeskshareClock::events();
    m_clock->addEventListener(
        DeskshareEvent::SEEK, [this](Event &) { updateDS(); }, this);
    m_clock->addEventListener(
        DeskshareEvent::CURSOR_LOCATION_CHANGED, [this](Event &) { updateCursor(); }, this);
}

void DesksharePlayback::updateDS()
{
    // The cast gives null for no connector or one of another kind, and the event is dropped.
    if (auto *connector = m_model ? dynamic_cast<DeskshareConnector *>(m_model->deskshareConnector()) : nullptr)
        connector->updateDS();
}

void DesksharePlayback::updateCursor()
{
    if (auto *connector = m_model ? dynamic_cast<DeskshareConnector *>(m_model->deskshareConnector()) : nullptr)
        connector->updateCursor();
}
