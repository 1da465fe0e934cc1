#pragma once

#include "core/util/AreaSingleton.h"
#include "shell/layout/BaseLayout.h"

/// The discussion arrangement ("lobby_layout"): the attendee list, the note and the presenter
/// area side by side above the chat and the strip of the participants who publish.
class LobbyLayout : public BaseLayout, public AreaSingleton<LobbyLayout>
{
public:
    /// The one instance, bound to the root view of the first call.
    static LobbyLayout *getInstance(BaseModuleViewer *rootView) { return makeInstance(rootView); }
    using AreaSingleton::releaseInstance;

    QQuickItem *organize() override;
    bool hasMediaOwnerPanel() const override { return false; }
    bool publishersInAttendanceList() const override { return false; }
    int index() const override { return 1; }
    QString name() const override;

private:
    friend class AreaSingleton<LobbyLayout>;
    using BaseLayout::BaseLayout;
};
