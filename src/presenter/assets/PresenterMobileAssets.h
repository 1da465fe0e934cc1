#pragma once

#include "presenter/assets/IPresenterAssets.h"

/// The presenter icons, pictures of the presenter's QML module; the set that the phone icon
/// factory hands out as presenterAssets.
class PresenterMobileAssets : public IPresenterAssets
{
    Q_OBJECT

public:
    explicit PresenterMobileAssets(QObject *parent = nullptr);

    /// Installs the makers of the presenter's, the pointer's and the desk share's icon sets into the icon factory;
    /// called at start-up, before the factory is made.
    static void install();

    QUrl DESKSHARE_ICON() const override { return icon("deskshare.svg"); }
    QUrl PRESENTER_ICON() const override { return icon("presenter.svg"); }
    QUrl PDF_ICON() const override { return icon("pdf.svg"); }
    QUrl PPT_ICON() const override { return icon("ppt.svg"); }
    QUrl WHITEBOARD_ICON() const override { return icon("whiteboard.svg"); }
    QUrl ADD_ICON() const override { return icon("add.svg"); }
    QUrl BIG_ARROW() const override { return icon("big_arrow.svg"); }
    QUrl CLOSE_ICON() const override { return icon("close.svg"); }
    QUrl FULL_SCREEN() const override { return icon("full_screen.svg"); }

private:
    static QUrl icon(const char *file);
};
