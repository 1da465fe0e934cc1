#pragma once

#include <QString>

/// The operations of the presenter area's shared state: the writer turns each into a key, the
/// loader applies each reported key to the model.
class IPresenterEventList
{
public:
    virtual ~IPresenterEventList() = default;
    /// kind alone, or kind "*" name; an empty name is written as kind and "*".
    virtual void changePanelBackground(int panel, const QString &kind, const QString &name, bool hasName) = 0;
    virtual void changePanelState(int panel, bool closed) = 0;
    virtual void changeCurrentPanel(int panel) = 0;
    virtual void changeGrant(const QString &username, bool grant) = 0;
    virtual void fileReadyChanged(int panel, int pages) = 0;
};
