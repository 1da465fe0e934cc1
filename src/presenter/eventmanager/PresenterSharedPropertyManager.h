#pragma once

#include "core/eventmanager/SharedPropertyManager.h"
#include "presenter/eventmanager/IPresenterEventList.h"

/// The presenter area's writer: each operation becomes one key of the area's shared object.
class PresenterSharedPropertyManager : public SharedPropertyManager, public IPresenterEventList
{
    Q_OBJECT
public:
    using SharedPropertyManager::SharedPropertyManager;

    void changePanelBackground(int panel, const QString &kind, const QString &name, bool hasName) override;
    void changePanelState(int panel, bool closed) override;
    void changeCurrentPanel(int panel) override;
    /// Transient: the key goes out as "@grant#<user>".
    void changeGrant(const QString &username, bool grant) override;
    void fileReadyChanged(int panel, int pages) override;
};
