/*
 * Turns reported presenter keys into changes of the model. handleEvent() picks the operation by
 * the key's prefix, checks tab index, user name and number, and drops what does not pass with a
 * debug line; only then does it call one of the change methods. Those trust their arguments and
 * create or replace tabs as needed, so a new key kind has to be checked in handleEvent() first.
 */
#include "presenter/eventmanager/PresenterEventLoader.h"

#include "presenter/PresenterLogging.h"
#include "presenter/consts/PresenterKeys.h"
#include "presenter/events/PresenterModuleEvent.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/model/PresenterModule.h"
#include "presenter/model/PresenterModuleFactory.h"

#include <cmath>

std::optional<qint64> PresenterEventLoader::wholeNumber(const QVariant &value)
{
    // Numbers and number texts both end up in d and share the checks below: " 3 " gives 3, "1e3"
    // gives 1000, while "2.5", "abc" and a boolean give none.
    double d = 0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        d = value.toDouble();
        break;
    case QMetaType::QString: {
        bool ok = false;
        d = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        break;
    }
    default:
        return std::nullopt;
    }
    // The limit lies just below 2^53, up to which a double holds each whole number exactly; it
    // also keeps the cast to qint64 within range.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15)
        return std::nullopt;
    return qint64(d);
}

std::optional<int> PresenterEventLoader::tabIndex(const QVariant &value, int lowest)
{
    const std::optional<qint64> n = wholeNumber(value);
    // The range is checked on the 64-bit value, so a huge number is refused instead of being cut
    // down to a valid-looking index.
    if (!n || *n < lowest || *n > PresenterKeys::MAX_TAB_INDEX)
        return std::nullopt;
    return int(*n);
}

void PresenterEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    const QVariant value = event.value();
    if (!value.isValid())
        return; // a deleted key changes nothing
    const QString prefix = event.prefix();
    if (prefix == PresenterKeys::CURRENT_PANEL) {
        // Here -1 is accepted too, unlike in the tab keys below, whose lowest index is 0.
        const std::optional<int> n = tabIndex(value, -1);
        if (!n) {
            qCDebug(lcPresenter) << "dropped a current tab that is no tab index:" << value;
            return;
        }
        changeCurrentPanel(*n);
        return;
    }
    if (prefix == PresenterKeys::GRANT) {
        const QString username = event.param(0);
        if (!PresenterModel::isValidKeyName(username)) {
            qCDebug(lcPresenter) << "dropped a grant key without a sound user name";
            return;
        }
        // Comparing the text lets a boolean true and the string "true" both grant; any other value
        // withdraws.
        changeGrant(username, value.toString() == QLatin1String("true"));
        return;
    }
    // These three kinds carry the tab index as their first parameter, so it is checked once for
    // all of them.
    const bool tabKey = prefix == PresenterKeys::PANEL_BACKGROUND || prefix == PresenterKeys::PANEL_STATE ||
                        prefix == PresenterKeys::FILE_READY;
    if (!tabKey) {
        qCDebug(lcPresenter).noquote() << "ignored the key" << event.key();
        return;
    }
    const std::optional<int> i = tabIndex(event.param(0), 0);
    if (!i) {
        qCDebug(lcPresenter).noquote() << "dropped" << event.key() << "whose tab is no tab index";
        return;
    }
    if (prefix == PresenterKeys::PANEL_BACKGROUND) {
        const QString text = value.toString();
        const qsizetype star = text.indexOf(QLatin1Char('*'));
        if (star < 0) {
            changePanelBackground(*i, text, QString(), false);
        } else {
            // The name ends at the next star: "a*b*c" gives kind "a" and name "b", and "a*" gives
            // kind "a" with an empty name.
            const QString name = text.mid(star + 1).section(QLatin1Char('*'), 0, 0);
            changePanelBackground(*i, text.left(star), name, true);
        }
    } else if (prefix == PresenterKeys::PANEL_STATE) {
        changePanelState(*i, value.toString() == QLatin1String("true"));
    } else {
        const std::optional<qint64> pages = wholeNumber(value);
        // wholeNumber() lets through values far beyond an int, so the range is checked before the
        // cast. Negative counts pass.
        if (!pages || *pages > INT_MAX || *pages < INT_MIN) {
            qCDebug(lcPresenter) << "dropped a file readiness that is no whole number:" << value;
            return;
        }
        fileReadyChanged(*i, int(*pages));
    }
}

void PresenterEventLoader::changeCurrentPanel(int panel)
{
    // The index may name a slot without a tab, so a blank one is made before the model switches to
    // it; -1 needs none.
    if (panel >= 0 && !m_model->getModuleByIndex(panel))
        (new PresenterModule(panel))->makeBlank();
    m_model->setCurrentTabIndex(panel);
}

void PresenterEventLoader::changePanelBackground(int panel, const QString &kind, const QString &name, bool)
{
    PresenterModule *old = m_model->getModuleByIndex(panel);
    // Open or closed is a separate key from the content, so the new tab takes the state over from
    // the old one; otherwise a content change would reopen a closed tab.
    const bool closed = old ? old->closed() : false;
    // What the replaced tab holds open (a whiteboard's object, a shown media panel) is given back
    // before its slot takes the new tab.
    if (old)
        old->disconnect();
    PresenterModule *tab = PresenterModuleFactory::getInstance()->createNewModule(kind, name, panel, closed);
    m_model->registerModule(panel, tab);
    qCInfo(lcPresenter).noquote() << "tab" << panel << "content" << kind;
    // Sent after registration, so listeners that look the slot up find the new tab.
    PresenterModuleEvent event(PresenterModuleEvent::PANEL_BACKGROUND_CHANGED);
    m_model->dispatchEvent(event);
}

void PresenterEventLoader::changePanelState(int panel, bool closed)
{
    PresenterModule *tab = m_model->getModuleByIndex(panel);
    if (!tab)
        tab = (new PresenterModule(panel))->makeBlank();
    tab->setClosed(closed);
}

void PresenterEventLoader::changeGrant(const QString &username, bool grant)
{
    m_model->makeOwner(username, grant);
}

void PresenterEventLoader::fileReadyChanged(int panel, int pages)
{
    // The model is told even when the slot has no tab yet; an existing tab is told as well.
    m_model->setFileReady(panel, pages);
    if (PresenterModule *tab = m_model->getModuleByIndex(panel))
        tab->applyFileReady(pages);
}

void PresenterEventLoader::reset()
{
    m_model->reset();
}
