/*
 * Writes each presenter operation as one shared key, with the tab or user as key parameter and the
 * new state as value; the model is not touched here.
 */
#include "presenter/eventmanager/PresenterSharedPropertyManager.h"

#include "presenter/consts/PresenterKeys.h"

void PresenterSharedPropertyManager::changePanelBackground(int panel, const QString &kind, const QString &name,
                                                           bool hasName)
{
    // The loader splits at the first star, so the kind itself must contain none.
    const QString value = hasName ? kind + QLatin1Char('*') + name : kind;
    shareKey(PresenterKeys::PANEL_BACKGROUND, {panel}, value);
}

void PresenterSharedPropertyManager::changePanelState(int panel, bool closed)
{
    shareKey(PresenterKeys::PANEL_STATE, {panel}, closed);
}

void PresenterSharedPropertyManager::changeCurrentPanel(int panel)
{
    // There is one current tab for the whole area, hence no key parameter.
    shareKey(PresenterKeys::CURRENT_PANEL, {}, double(panel));
}

void PresenterSharedPropertyManager::changeGrant(const QString &username, bool grant)
{
    shareKey(PresenterKeys::GRANT, {username}, grant, false);
}

void PresenterSharedPropertyManager::fileReadyChanged(int panel, int pages)
{
    shareKey(PresenterKeys::FILE_READY, {panel}, double(pages));
}
