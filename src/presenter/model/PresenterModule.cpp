/*
 * Holds one tab's type, state and caption, and reports changes by signal. The closed flag is not
 * stored here: it is read from and written to the model by the tab's index, so it can exist before
 * the tab does.
 */
#include "presenter/model/PresenterModule.h"

#include "core/util/Scheduler.h"
#include "presenter/events/PresenterModuleEvent.h"
#include "presenter/lang/IPresenterLanguage.h"
#include "presenter/model/PresenterModel.h"

#include <cmath>

PresenterModule::PresenterModule(int index, bool closed) : BaseModule(PresenterModel::getInstance()), m_index(index)
{
    Q_UNUSED(closed);
    // Tabs live as long as the model; replaced ones are kept, never destroyed while it runs.
    QObject::setParent(PresenterModel::getInstance());
    // Scales a random fraction to 32 bits; 0.5 gives 2147483647.
    m_uid = quint32(std::floor(Scheduler::instance().randomUnit() * 4294967295.0));
    PresenterModel::getInstance()->registerModule(index, this);
}

PresenterModule::~PresenterModule() = default;

void PresenterModule::setType(const QString &type)
{
    if (m_type == type)
        return;
    m_type = type;
    Q_EMIT typeChanged();
}

void PresenterModule::setState(const QString &state)
{
    if (m_state != state) {
        m_state = state;
        Q_EMIT stateChanged();
    }
    // Raised even when the state is unchanged, so setting the same background again still reaches
    // the listeners.
    PresenterModuleEvent event(PresenterModuleEvent::PANEL_BACKGROUND_CHANGED);
    dispatchEvent(event);
}

void PresenterModule::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    Q_EMIT captionChanged();
}

bool PresenterModule::closed() const
{
    return PresenterModel::getInstance()->isTabClosed(m_index);
}

void PresenterModule::setClosed(bool closed)
{
    PresenterModel::getInstance()->changeTabState(m_index, closed);
    if (closed)
        disconnect();
}

void PresenterModule::setToClose(bool toClose)
{
    if (m_toClose == toClose)
        return;
    m_toClose = toClose;
    Q_EMIT toCloseChanged();
}

PresenterModule *PresenterModule::makeBlank()
{
    // The type is set before the state, so listeners to the event raised by setState already find
    // the new type; the caption follows after it.
    setType(INIT_PANEL);
    setState(INIT_STATE);
    setCaption(PresenterModel::getInstance()->mLang()->NEW_PANEL());
    return this;
}
