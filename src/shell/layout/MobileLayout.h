#pragma once

#include "core/util/AreaSingleton.h"
#include "shell/layout/BaseLayout.h"

#include <QSizeF>

class MobilePageModel;

/// The phone's one layout ("mobile_layout"): the presenter area beside a column of five pages
/// (tools, attendance, chat, publishers, note) swiped through one at a time, with the tab pager
/// below them. Its columns follow every resize of the root view.
class MobileLayout : public BaseLayout, public AreaSingleton<MobileLayout>
{
public:
    static inline const QString TOOLS_PAGE_URL = QStringLiteral("qrc:/qt/qml/Ozo/Shell/mobile/MobileTabToolsMenu.qml");
    static inline const QString PUBLISHERS_PAGE_URL =
        QStringLiteral("qrc:/qt/qml/Ozo/Attendeelist/view/MobilePublishersPanel.qml");

    /// The one instance, bound to the root view of the first call.
    static MobileLayout *getInstance(BaseModuleViewer *rootView) { return makeInstance(rootView); }
    using AreaSingleton::releaseInstance;

    QQuickItem *organize() override;
    bool hasMediaOwnerPanel() const override { return false; }
    bool publishersInAttendanceList() const override { return false; }
    int index() const override { return 0; }
    QString name() const override;

    /// The pages of the arrangement on screen, or none.
    MobilePageModel *pages() const;
    /// A part of the arrangement on screen by its name ("mainColumn", "pagerColumn",
    /// "presenterColumn", "pagedList", "tabIndicator"), or none.
    QQuickItem *part(const QString &name) const;

private:
    friend class AreaSingleton<MobileLayout>;
    using BaseLayout::BaseLayout;

    /// The application's size: its window's, or the root view's while it has no window.
    QSizeF applicationSize() const;
    /// The root view changed size: the resize rule against its size before.
    void rootResized();

    QPointer<MobilePageModel> m_pages;
    QSizeF m_rootSize;
};
