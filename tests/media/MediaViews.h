#pragma once

// The QML engine, the phone icon sets and the view factory that the media states make their
// panels with, for the tests of the media views.

#include "core/assets/MobileAssetsFactory.h"
#include "core/model/GlobalModel.h"
#include "core/seams/PhonePopUps.h"
#include "core/view/QmlViewFactory.h"
#include "core/view/ViewFactory.h"
#include "media/assets/MediaMobileAssets.h"
#include "shell/mobile/PhoneShellHooks.h"

#include <QQmlEngine>
#include <memory>

struct MediaViews
{
    QQmlEngine engine;
    QmlViewFactory factory{&engine};
    std::unique_ptr<MobileAssetsFactory> assets;
    MediaViews()
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        MediaMobileAssets::install();
        assets = std::make_unique<MobileAssetsFactory>();
        GlobalModel::setAssetsFactory(assets.get());
        ViewFactory::install(&factory);
        // The phone's settings open on the shell's pop-up layer, as in the program.
        PhoneShellHooks::installPopUps();
    }
    ~MediaViews()
    {
        ViewFactory::install(nullptr);
        GlobalModel::setAssetsFactory(nullptr);
        PhonePopUps::install(nullptr);
    }
};
