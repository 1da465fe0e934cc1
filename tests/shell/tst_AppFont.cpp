/*
 * Checks that installing the application font makes it the default family and that the font itself
 * covers Persian text.
 */
#include "shell/AppFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>
#include <QTest>

class tst_AppFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void installsThePersianDefault()
    {
        const QString family = AppFont::install();
        QVERIFY(!family.isEmpty());
        QCOMPARE(QGuiApplication::font().families().value(0), family);
        QVERIFY(QFontDatabase::writingSystems(family).contains(QFontDatabase::Arabic));

        // Persian letters beyond Arabic's (peh, gaf) and Persian digits come from the font itself.
        const QRawFont raw = QRawFont::fromFont(QFont(family));
        // QRawFont reads one physical font with no fallback, so a letter borrowed from another
        // font would not count.
        for (QChar c : QStringLiteral("پگچژکی۰۱۲۳"))
            QVERIFY2(raw.supportsCharacter(c), qPrintable(QString(c)));
    }
};

QTEST_MAIN(tst_AppFont)
#include "tst_AppFont.moc"
