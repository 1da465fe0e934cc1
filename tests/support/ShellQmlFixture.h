#pragma once

#include "core/assets/MobileAssetsFactory.h"
#include "core/model/GlobalModel.h"
#include "core/view/QmlViewFactory.h"
#include "core/view/ViewFactory.h"

#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QString>
#include <QtTest>

#include <memory>

/// The first item of that name below root, through the item tree (delegates and pop-up content
/// are not in the object tree).
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

/// How many times the item stands below root: a view moved, never copied, stands there once.
inline int occurrences(QQuickItem *root, const QQuickItem *item)
{
    if (!root)
        return 0;
    int n = root == item ? 1 : 0;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children)
        n += occurrences(child, item);
    return n;
}

/// The item's rectangle in scene coordinates.
inline QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

/// Waits until the window has drawn one more frame, so that a grab taken next shows the layout,
/// polish and bindings of everything done before. A window that is not on screen draws nothing:
/// for it, the posted events are handled instead.
inline bool waitForNextFrame(QQuickWindow *window, int timeoutMs = 5000)
{
    if (!window->isExposed()) {
        QCoreApplication::sendPostedEvents();
        return true;
    }
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->update();
    return swapped.wait(timeoutMs);
}

/// Saves a grab of the window into the artifacts folder of the test run.
inline void saveArtifact(QQuickWindow *window, const QString &fileName)
{
    const QString folder = qEnvironmentVariable("OZO_TEST_ARTIFACTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QImage image = window->grabWindow();
    QVERIFY(!image.isNull());
    QVERIFY(image.save(QDir(folder).filePath(fileName)));
}

inline void clickItem(QQuickWindow *window, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

/// A shown window with a plain QML root item, over the mobile assets and an engine that finds the
/// program's QML modules, installed as the view factory: views made from C++ find their engine
/// and go below the root. close() and the fixture's end take it all down in reverse order.
class QmlWindowFixture
{
public:
    QmlWindowFixture() = default;
    QmlWindowFixture(const QmlWindowFixture &) = delete;
    QmlWindowFixture &operator=(const QmlWindowFixture &) = delete;
    ~QmlWindowFixture() { close(); }

    /// Makes and shows it all; false when the root item cannot be made or the window is not exposed.
    bool open(QSize size = QSize(900, 620))
    {
        m_assets = std::make_unique<MobileAssetsFactory>();
        GlobalModel::setAssetsFactory(m_assets.get());
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_views = std::make_unique<QmlViewFactory>(m_engine.get());
        ViewFactory::install(m_views.get());
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(size);
        QQmlComponent root(m_engine.get());
        root.setData("import QtQuick\nItem { anchors.fill: parent }", QUrl());
        m_root.reset(qobject_cast<QQuickItem *>(root.create()));
        if (!m_root)
            return false;
        m_root->setParentItem(m_window->contentItem());
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get());
    }

    void close()
    {
        m_root.reset();
        m_window.reset();
        if (m_views)
            ViewFactory::install(nullptr);
        m_views.reset();
        m_engine.reset();
        if (m_assets)
            GlobalModel::setAssetsFactory(nullptr);
        m_assets.reset();
    }

    QQuickWindow *window() const { return m_window.get(); }
    QQuickItem *root() const { return m_root.get(); }
    QQmlEngine *engine() const { return m_engine.get(); }
    /// The first item of that name in the window.
    QQuickItem *item(const QString &name) const { return m_window ? findItem(m_window->contentItem(), name) : nullptr; }

private:
    std::unique_ptr<MobileAssetsFactory> m_assets;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QmlViewFactory> m_views;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_root;
};
