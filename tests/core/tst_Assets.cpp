#include "core/assets/GlobalMobileAssets.h"
#include "core/assets/MobileAssetsFactory.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMetaProperty>
#include <QSet>
#include <QtTest>

class tst_Assets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void factoryHandsOutTheSameSetEachTime()
    {
        MobileAssetsFactory factory;
        IGlobalAssets *global = factory.globalAssets();
        QVERIFY(global);
        QVERIFY(qobject_cast<GlobalMobileAssets *>(global));
        QCOMPARE(factory.globalAssets(), global);
        QCOMPARE(factory.globalAssets(), global);

        // Each factory builds sets of its own.
        MobileAssetsFactory second;
        QVERIFY(second.globalAssets() != global);

        // The area sets come from makers that the area libraries install; none is installed here.
        QCOMPARE(factory.attendanceAssets(), nullptr);
        QCOMPARE(factory.playbackAssets(), nullptr);
    }

    void everyIconIsALoadablePicture_data()
    {
        QTest::addColumn<QByteArray>("icon");
        const QMetaObject &meta = IGlobalAssets::staticMetaObject;
        QCOMPARE(meta.propertyCount() - meta.propertyOffset(), 7);
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            QTest::newRow(meta.property(i).name()) << QByteArray(meta.property(i).name());
    }
    void everyIconIsALoadablePicture()
    {
        QFETCH(QByteArray, icon);
        GlobalMobileAssets assets;
        const QUrl url = assets.property(icon.constData()).toUrl();
        QCOMPARE(url.scheme(), QStringLiteral("qrc"));
        const QString path = QLatin1Char(':') + url.path();
        QVERIFY2(QFile::exists(path), qPrintable(path));

        QImageReader reader(path);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QVERIFY(image.width() > 0 && image.height() > 0);
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y) {
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) > 0;
        }
        QVERIFY2(drawn, "the picture is empty");
        // The same picture on every reading.
        QCOMPARE(assets.property(icon.constData()).toUrl(), url);
    }

    void iconsAreDistinctPictures()
    {
        GlobalMobileAssets assets;
        const QMetaObject &meta = IGlobalAssets::staticMetaObject;
        QSet<QString> urls;
        QSet<QByteArray> contents;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QUrl url = meta.property(i).read(&assets).toUrl();
            urls.insert(url.toString());
            QFile file(QLatin1Char(':') + url.path());
            QVERIFY(file.open(QIODevice::ReadOnly));
            contents.insert(file.readAll());
        }
        QCOMPARE(urls.size(), 7);
        QCOMPARE(contents.size(), 7);
    }
};

QTEST_GUILESS_MAIN(tst_Assets)
#include "tst_Assets.moc"
