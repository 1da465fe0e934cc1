// The media texts, code-point exact in both languages, and the phone's media icons.
#include "media/assets/MediaMobileAssets.h"
#include "media/lang/IMediaLanguage.h"

#include <QFile>
#include <QMetaProperty>
#include <QtTest>

// Compares the Persian and English text tables with literal expectations and checks that the icon
// files are in the resources. The texts are read by property name through the meta object, so one
// data-driven test serves every key it lists, and a loop over the base class's own properties
// catches an entry left blank in either language. The sentence that takes a name is called as a
// method, since it needs an argument.
class tst_MediaTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("persian");
        QTest::addColumn<QString>("english");
        // The Persian is written as code point escapes, so letters that look alike, such as the
        // Arabic and the Farsi yeh, cannot be swapped unnoticed in an editor.
        QTest::newRow("CAM_NOT_FOUND")
            << "CAM_NOT_FOUND"
            << QString::fromUtf8(
                   "\u0648\u0628 \u06a9\u0645 \u067e\u06cc\u062f\u0627 \u0646\u0634\u062f\u060c "
                   "\u0644\u0637\u0641\u0627 \u0627\u062a\u0635\u0627\u0644 \u0648\u0628 \u06a9\u0645 \u0631\u0627 "
                   "\u0628\u0631\u0631\u0633\u06cc \u06a9\u0646\u06cc\u062f \u0648 "
                   "\u062f\u0648\u0628\u0627\u0631\u0647 \u062a\u0644\u0627\u0634 \u06a9\u0646\u06cc\u062f")
            << "Camera not found, check camera connection and try again";
        QTest::newRow("PUBLISH_FAILED") << "PUBLISH_FAILED"
                                        << QString::fromUtf8(
                                               "\u062e\u0637\u0627 \u062f\u0631 \u0627\u0646\u062a\u0634\u0627\u0631")
                                        << "Publish Error";
        // The row's label is free text; the first column holds the key that is looked up.
        QTest::newRow("NO_CAM keeps its spelling")
            << "NO_CAM"
            << QString::fromUtf8("\u0647\u06cc\u062c \u062f\u0648\u0631\u0628\u06cc\u0646\u06cc "
                                 "\u067e\u06cc\u062f\u0627 \u0646\u0634\u062f")
            << "No camera found";
        // The digits and the odd spacing around the commas belong to the expected text in both
        // languages.
        QTest::newRow("HIGH_QUALITY")
            << "HIGH_QUALITY"
            << QString::fromUtf8("\u06a9\u06cc\u0641\u06cc\u062a \u0628\u0627\u0644\u0627: 480p ,24fps,1Mbps")
            << "High Quality: 480p ,24fps,1Mbps";
        QTest::newRow("HD_QUALITY")
            << "HD_QUALITY"
            << QString::fromUtf8("\u06a9\u06cc\u0641\u06cc\u062a \u0627\u0686 \u062f\u06cc : 720p ,30fps,2Mbps")
            << "High Definition (HD): 720p ,30fps,2Mbps";
        QTest::newRow("STOP_RECEIVE_VIDEO")
            << "STOP_RECEIVE_VIDEO"
            << QString::fromUtf8(
                   "\u0639\u062f\u0645 \u062f\u0631\u06cc\u0627\u0641\u062a \u0648\u06cc\u062f\u0626\u0648")
            << "Stop playing";
    }
    void texts()
    {
        QFETCH(QString, key);
        QFETCH(QString, persian);
        QFETCH(QString, english);
        PersianMedia fa;
        EnglishMedia en;
        // A key that names no property gives an invalid QVariant and so an empty string, which
        // fails against the non-empty expectation.
        QCOMPARE(fa.property(key.toLatin1().constData()).toString(), persian);
        QCOMPARE(en.property(key.toLatin1().constData()).toString(), english);
    }

    void everyTableHasItsTwentyTwoTexts()
    {
        PersianMedia fa;
        EnglishMedia en;
        const QMetaObject &table = IMediaLanguage::staticMetaObject;
        // propertyCount() includes inherited properties such as QObject's objectName. Subtracting
        // the offset leaves those that IMediaLanguage declares itself, so a text added there means
        // changing this number.
        QCOMPARE(table.propertyCount() - table.propertyOffset(), 22);
        for (int i = table.propertyOffset(); i < table.propertyCount(); ++i) {
            const char *name = table.property(i).name();
            // The name is passed as the failure message, so a blank entry is reported by its key.
            QVERIFY2(!fa.property(name).toString().isEmpty(), name);
            QVERIFY2(!en.property(name).toString().isEmpty(), name);
        }
        QCOMPARE(fa.DIRECTION(), QStringLiteral("rtl"));
        QCOMPARE(en.DIRECTION(), QStringLiteral("ltr"));
    }

    void notPublishing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("persian");
        QTest::addColumn<QString>("english");
        // The Persian sentence ends in a blank and the English one does not; both are compared
        // exactly.
        QTest::newRow("a name")
            << QString::fromUtf8("\u0633\u0627\u0631\u0627")
            << QString::fromUtf8(
                   "\u0633\u0627\u0631\u0627 \u062f\u0631 \u062d\u0627\u0644 \u0627\u0646\u062a\u0634\u0627\u0631 "
                   "\u0635\u062f\u0627/\u0648\u06cc\u062f\u0626\u0648 \u0646\u06cc\u0633\u062a ")
            << QString::fromUtf8("\u0633\u0627\u0631\u0627 is not publishing media");
        // An empty name is simply put in front, so the blank that separated it from the sentence
        // now leads the text. Nothing is trimmed.
        QTest::newRow("empty keeps the leading blank")
            << ""
            << QString::fromUtf8(" \u062f\u0631 \u062d\u0627\u0644 \u0627\u0646\u062a\u0634\u0627\u0631 "
                                 "\u0635\u062f\u0627/\u0648\u06cc\u062f\u0626\u0648 \u0646\u06cc\u0633\u062a ")
            << " is not publishing media";
    }
    void notPublishing()
    {
        QFETCH(QString, name);
        QFETCH(QString, persian);
        QFETCH(QString, english);
        QCOMPARE(PersianMedia().NO_PUPLISH(name), persian);
        QCOMPARE(EnglishMedia().NO_PUPLISH(name), english);
    }

    void phoneIconsExistButTheTribuneHasNone()
    {
        MediaMobileAssets assets;
        // An empty URL is the expected answer here, which is why this icon stays out of the list
        // below.
        QVERIFY(assets.TERIBUN_ICON().isEmpty());
        const QList<QUrl> icons{assets.STOP_ICON(),    assets.MIC_ICON(),        assets.CAM_ICON(),
                                assets.PUBLISH_ICON(), assets.HINT_ARROW_ICON(), assets.NO_PUBLISHER_ICON(),
                                assets.SETTING_ICON(), assets.REFRESH_ICON()};
        // QFile knows resources by a leading colon and not by the qrc scheme: qrc:/a/b.svg has the
        // path /a/b.svg and is looked up as :/a/b.svg.
        for (const QUrl &icon : icons)
            QVERIFY2(QFile::exists(QLatin1Char(':') + icon.path()), qPrintable(icon.toString()));
    }
};

// Only texts and resource lookups are tested, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(tst_MediaTexts)
#include "tst_MediaTexts.moc"
