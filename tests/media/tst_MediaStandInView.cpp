// The media stand-in view: the owner's least publishing controls reach the publish and stop
// commands, and nobody else is offered them.
#include "MediaFakes.h"

#include "core/view/QmlViewFactory.h"
#include "core/view/ViewFactory.h"
#include "shell/QmlPlugins.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

class tst_MediaStandInView : public QObject
{
    Q_OBJECT

    static QQuickItem *button(QQuickItem *root, const char *name)
    {
        return root ? root->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
    }
    // Walks up the parents, so a button inside a hidden panel counts as hidden. The topmost item
    // is left out of the check. A null item gives true, so callers must check the pointer first.
    static bool shown(QQuickItem *item)
    {
        for (; item; item = item->parentItem())
            if (!item->isVisible() && item->parentItem())
                return false;
        return true;
    }

private Q_SLOTS:
    void theOwnerPublishesAndStopsFromTheStandIn()
    {
        QQmlEngine engine;
        QmlViewFactory views(&engine);
        ViewFactory::install(&views);
        {
            // The inner block destroys the fixture while the factory and the engine still exist.
            MediaFixture f(QStringLiteral("teacher"), 2);
            f.devices.addCameras(1);
            f.devices.addMicrophones(1);
            f.open();
            f.object->report({{Kind::Success, QStringLiteral("@owner#")}});
            QCOMPARE(MediaModel::getInstance()->owner(), QStringLiteral("teacher"));
            QQuickItem *container = MediaModel::getInstance()->ownerMediaContainter();
            QVERIFY(container);
            QQuickItem *publish = button(container, "publishVideoButton");
            QQuickItem *stop = button(container, "stopPublishButton");
            QVERIFY(publish && stop);
            QVERIFY(shown(publish));
            QVERIFY(QMetaObject::invokeMethod(publish, "clicked"));
            // Exactly one entry, so a click that published twice would fail too.
            QVERIFY2(f.log.filter(QStringLiteral("stream1.publish video#")).size() == 1, qPrintable(f.log.join(QLatin1Char('|'))));
            QVERIFY(QMetaObject::invokeMethod(stop, "clicked"));
            QVERIFY(f.log.contains(QStringLiteral("stream1.close")));
        }
        ViewFactory::install(nullptr);
    }

    void aStudentIsNotOfferedTheControls()
    {
        QQmlEngine engine;
        QmlViewFactory views(&engine);
        ViewFactory::install(&views);
        {
            MediaFixture f(QStringLiteral("student1"), 1);
            f.open();
            f.serverKey(QStringLiteral("@owner#"), QStringLiteral("teacher"));
            QQuickItem *publish = button(MediaModel::getInstance()->ownerMediaContainter(), "publishVideoButton");
            QVERIFY(publish);
            // The button does exist in the student's view; it is hidden, not absent.
            QVERIFY(!shown(publish));
        }
        ViewFactory::install(nullptr);
    }
};

QTEST_MAIN(tst_MediaStandInView)
#include "tst_MediaStandInView.moc"
