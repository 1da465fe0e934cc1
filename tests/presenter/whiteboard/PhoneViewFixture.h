#pragma once

#include "WhiteboardFixture.h"
#include "core/assets/MobileAssetsFactory.h"
#include "core/platform/RuntimeInfo.h"
#include "core/seams/PhonePopUps.h"
#include "core/view/QmlViewFactory.h"
#include "presenter/assets/IPresenterAssets.h"
#include "presenter/assets/PresenterMobileAssets.h"
#include "presenter/pointer/assets/IPointerAssets.h"
#include "presenter/whiteboard/assets/IWhiteboardAssets.h"
#include "presenter/whiteboard/assets/WhiteboardMobileAssets.h"
#include "shell/mobile/PhoneShellHooks.h"
#include "support/ShellQmlFixture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQuickTest/quicktest.h>
#include <memory>

/// A participant of a live class on a fake media server, on a phone-sized offscreen window with
/// the QML engine and the phone icon sets: items are made from QML text and placed in the window.
class PhoneViewFixture
{
public:
    /// With phoneRuntime the program runs as the phone edition and the presenter area makes its
    /// view; otherwise the area has no view and the test places the items it makes.
    explicit PhoneViewFixture(bool host, bool phoneRuntime = false, const QSize &size = QSize(420, 640))
    {
        PresenterMobileAssets::install();
        WhiteboardMobileAssets::install();
        // The phone pop-ups open on the shell's pop-up layer, as in the program.
        PhoneShellHooks::installPopUps();
        assets = std::make_unique<MobileAssetsFactory>();
        GlobalModel::setAssetsFactory(assets.get());
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(u"qrc:/qt/qml"_s);
        views = std::make_unique<QmlViewFactory>(engine.get());
        if (phoneRuntime) {
            RuntimeInfo::setVersionText(u"AND 13"_s);
            ViewFactory::install(views.get());
        }
        f = std::make_unique<WhiteboardFixture>(host ? u"teacher"_s : u"student1"_s, host, u"mobile"_s);
        ViewFactory::install(views.get());
        window = std::make_unique<QQuickWindow>();
        window->setColor(Qt::white);
        window->resize(size);
        window->show();
    }

    ~PhoneViewFixture()
    {
        qDeleteAll(made);
        made.clear();
        f.reset();
        window.reset();
        ViewFactory::install(nullptr);
        views.reset();
        engine.reset();
        GlobalModel::setAssetsFactory(nullptr);
        assets.reset();
        MobileAssetsFactory::installMaker<IPresenterAssets>({});
        MobileAssetsFactory::installMaker<IPointerAssets>({});
        MobileAssetsFactory::installMaker<IWhiteboardAssets>({});
        RuntimeInfo::setVersionText(RuntimeInfo::defaultVersionText());
        PhonePopUps::install(nullptr);
    }

    /// Makes an item from QML text and places it over the whole window.
    QQuickItem *make(const QByteArray &qml)
    {
        QQmlComponent component(engine.get());
        component.setData(qml, QUrl(u"qrc:/phone_test.qml"_s));
        auto *item = qobject_cast<QQuickItem *>(component.create());
        if (!item) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        made << item;
        item->setParentItem(window->contentItem());
        if (item->width() <= 0 || item->height() <= 0)
            item->setSize(window->size());
        return item;
    }

    QQuickItem *item(const QString &name) const { return findItem(window->contentItem(), name); }

    /// Clicks an item once the window has placed everything (pop-ups are placed at polish).
    void click(const QString &name)
    {
        QVERIFY(QQuickTest::qWaitForPolish(window.get()));
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        clickItem(window.get(), target);
    }
    void click(QQuickItem *target)
    {
        QVERIFY(QQuickTest::qWaitForPolish(window.get()));
        QVERIFY(target);
        clickItem(window.get(), target);
    }

    /// Answers the newest registration of the object of that name and gives the object an empty
    /// first report; none when no such registration is pending.
    FakeSharedObject *openObject(const QString &objectName)
    {
        FakeMediaConnection *c = f->connection.get();
        for (int i = int(c->calls.size()) - 1; i >= 0; --i) {
            if (c->calls.at(i).method != u"registerSharedObject"_s || c->calls.at(i).args.value(1) != objectName)
                continue;
            c->answer(i);
            for (int j = int(c->objects.size()) - 1; j >= 0; --j) {
                FakeSharedObject *o = c->objects.at(j).data();
                if (o && o->name() == objectName) {
                    o->report({});
                    return o;
                }
            }
        }
        return nullptr;
    }

    std::unique_ptr<MobileAssetsFactory> assets;
    std::unique_ptr<WhiteboardFixture> f;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QmlViewFactory> views;
    std::unique_ptr<QQuickWindow> window;
    QList<QObject *> made;
};
