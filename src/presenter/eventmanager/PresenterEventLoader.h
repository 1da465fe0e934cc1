#pragma once

#include "core/eventmanager/IEventLoader.h"
#include "presenter/eventmanager/IPresenterEventList.h"

#include <optional>

class PresenterModel;

/// Applies the presenter area's reported keys to its model, one key at a time; the client's own
/// writes come back this way too.
class PresenterEventLoader : public IEventLoader, public IPresenterEventList
{
public:
    explicit PresenterEventLoader(PresenterModel *model) : m_model(model) {}

    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override;
    void connectHandler() override {}
    void reset() override;

    void changePanelBackground(int panel, const QString &kind, const QString &name, bool hasName) override;
    void changePanelState(int panel, bool closed) override;
    void changeCurrentPanel(int panel) override;
    void changeGrant(const QString &username, bool grant) override;
    void fileReadyChanged(int panel, int pages) override;

    /// A whole number from a reported value or key parameter (a number or its text), or none
    /// when it is not a finite whole number.
    static std::optional<qint64> wholeNumber(const QVariant &value);
    /// A tab index that the model may take: from lowest up to the number of tabs plus a margin.
    static std::optional<int> tabIndex(const QVariant &value, int lowest);

private:
    PresenterModel *m_model;
};
