#include "presenter/whiteboard/view/CurrentWhiteboard.h"

#include "presenter/events/PresenterModuleEvent.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"

CurrentWhiteboard::CurrentWhiteboard(QObject *parent) : QObject(parent)
{
    PresenterModel::getInstance()->addEventListener(
        PresenterModuleEvent::PANEL_CHANGED,
        [this](Event &) {
            take();
            Q_EMIT panelChanged();
        },
        this);
    take();
}

CurrentWhiteboard::~CurrentWhiteboard()
{
    if (PresenterModel *presenter = PresenterModel::existingInstance())
        presenter->removeEventListeners(this);
}

bool CurrentWhiteboard::isCurrent() const
{
    return m_model && m_current;
}

void CurrentWhiteboard::setKeepConnected(bool on)
{
    if (m_keepConnected == on)
        return;
    m_keepConnected = on;
    if (on && isCurrent())
        m_model->connect();
    Q_EMIT keepConnectedChanged();
}

QObject *CurrentWhiteboard::progressModel() const
{
    return m_model ? m_model->progressModel() : nullptr;
}

QString CurrentWhiteboard::backgroundStatus() const
{
    return m_model ? m_model->backgroundStatus() : QString();
}

void CurrentWhiteboard::refresh()
{
    take();
}

void CurrentWhiteboard::take()
{
    auto *tab = qobject_cast<WhiteboardModel *>(PresenterModel::getInstance()->getPresenterModule());
    const bool current = tab != nullptr;
    if (tab && m_keepConnected)
        tab->connect();
    if (tab && tab != m_model) {
        m_model = tab;
        // A tab that is replaced at its index goes away; the property then reads nothing.
        QObject::connect(tab, &QObject::destroyed, this, &CurrentWhiteboard::modelChanged, Qt::UniqueConnection);
        QObject::disconnect(m_backgroundWatch);
        m_backgroundWatch =
            QObject::connect(tab, &WhiteboardModel::backgroundChanged, this, &CurrentWhiteboard::progressChanged);
        m_current = current;
        Q_EMIT modelChanged();
        Q_EMIT progressChanged();
        return;
    }
    if (m_current != current) {
        m_current = current;
        Q_EMIT modelChanged();
    }
}
