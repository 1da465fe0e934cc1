#pragma once

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QString>
#include <QtTest>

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
