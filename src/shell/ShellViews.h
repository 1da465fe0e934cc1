#pragma once

#include "core/seams/IShellViews.h"

/// The web and desktop shell's views for the session-wide model: the root views and information
/// bars of its QML module, and the layouts by name.
class ShellViews : public IShellViews
{
public:
    static inline const QString MAIN_VIEW_URL = QStringLiteral("qrc:/qt/qml/Ozo/Shell/view/MainView.qml");
    static inline const QString MOBILE_MAIN_VIEW_URL = QStringLiteral("qrc:/qt/qml/Ozo/Shell/view/MobileMainView.qml");
    static inline const QString INFO_PANEL_URL = QStringLiteral("qrc:/qt/qml/Ozo/Shell/view/InfoPanel.qml");
    static inline const QString INFO_PANEL_MOBILE_URL =
        QStringLiteral("qrc:/qt/qml/Ozo/Shell/view/InfoPanelMobile.qml");

    BaseModuleViewer *createRootView(GlobalModel *model, bool mobile) override;
    QQuickItem *createInfoPanel(GlobalModel *model, bool mobile) override;
    ILayoutManager *getLayout(const QString &name, BaseModuleViewer *rootView) override;
};
