#pragma once

#include "core/util/AreaSingleton.h"
#include "shell/layout/BaseLayout.h"

/// The presenter area alone on the full screen ("presenter_only_layout"). The session-wide model
/// arranges it while content full screen is on, without making it the current layout.
class PresenterOnlyLayout : public BaseLayout, public AreaSingleton<PresenterOnlyLayout>
{
public:
    /// The one instance, bound to the root view of the first call.
    static PresenterOnlyLayout *getInstance(BaseModuleViewer *rootView) { return makeInstance(rootView); }
    using AreaSingleton::releaseInstance;

    QQuickItem *organize() override;
    bool hasMediaOwnerPanel() const override { return false; }
    bool publishersInAttendanceList() const override { return false; }
    int index() const override { return -1; }
    QString name() const override;

    /// The root view, as a plain view group.
    QQuickItem *container() const;

private:
    friend class AreaSingleton<PresenterOnlyLayout>;
    using BaseLayout::BaseLayout;
};
