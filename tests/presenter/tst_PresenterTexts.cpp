/*
 * Pins the presenter's Persian and English texts, the order in which their keys are declared, the
 * language bases they build on, and the icons installed for the area. Texts are read by property
 * name through Qt's meta-object system, so one data-driven test covers nearly all keys; the single
 * text that varies with the runtime has its own test. The runtime version text and the asset
 * makers are process-wide, so cleanup() puts them back after every row.
 */
#include "core/assets/MobileAssetsFactory.h"
#include "core/platform/RuntimeInfo.h"
#include "presenter/assets/IPresenterAssets.h"
#include "presenter/assets/PresenterMobileAssets.h"
#include "presenter/lang/IPresenterLanguage.h"
#include "presenter/pointer/assets/IPointerAssets.h"

#include <QFile>
#include <QMetaProperty>
#include <QtTest>

using namespace Qt::StringLiterals;

/// The presenter's text tables, byte for byte (trailing blanks and line breaks included), their
/// bases, and the icon sets the area installs.
class tst_PresenterTexts : public QObject
{
    Q_OBJECT

    static QString read(const QObject &table, const char *key) { return table.property(key).toString(); }

private Q_SLOTS:
    // Empty makers replace whatever iconSetsAreInstalledAndBuiltIn() installed, and the version
    // text set for the phone rows is cleared, so no test depends on the one before it.
    void cleanup()
    {
        RuntimeInfo::setVersionText(QString());
        MobileAssetsFactory::installMaker<IPresenterAssets>({});
        MobileAssetsFactory::installMaker<IPointerAssets>({});
    }

    // One row per key with both expected texts. SIMPLE_BACKGROUND_DESC is left out because its
    // Persian text depends on the runtime; contentFileDescriptionDependsOnThePhone() covers it. A
    // new key needs a row here and an entry in everyKeyInOrderAndTheBases().
    void texts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("persian");
        QTest::addColumn<QString>("english");
        QTest::newRow("BLANK_BACKGROUND")
            << u"BLANK_BACKGROUND"_s << QString::fromUtf8("تخته سفید") << QString::fromUtf8("Whiteboard");
        QTest::newRow("LIVE_VIDEO_BACKGROUND")
            << u"LIVE_VIDEO_BACKGROUND"_s << QString::fromUtf8("ویدیوی کاربر") << QString::fromUtf8("User Camera");
        QTest::newRow("LIVE_VIDEO_DESC") << u"LIVE_VIDEO_DESC"_s
                                         << QString::fromUtf8(
                                                "انتشار ویدیوی دوربین کاربران در صفحه محتوا، در ابعاد بزرگ")
                                         << QString::fromUtf8("");
        QTest::newRow("DESKSHARE") << u"DESKSHARE"_s << QString::fromUtf8("نمایشگر") << QString::fromUtf8("Screen");
        // Same texts as DESKSHARE, but a key of its own: changing one does not change the other,
        // so both are pinned.
        QTest::newRow("SHARED_DESKTOP") << u"SHARED_DESKTOP"_s << QString::fromUtf8("نمایشگر")
                                        << QString::fromUtf8("Screen");
        // The Persian text ends in a blank that belongs to it; trimming it here or in the table
        // breaks the match.
        QTest::newRow("SIMPLE_FILE_BACKGROUND")
            << u"SIMPLE_FILE_BACKGROUND"_s << QString::fromUtf8("فایل محتوا ") << QString::fromUtf8("Slide");
        QTest::newRow("ANIMATED_FILE_BACKGROUND")
            << u"ANIMATED_FILE_BACKGROUND"_s << QString::fromUtf8("فایل محتوا - دارای انیمیشن (آزمایشی)")
            << QString::fromUtf8("");
        QTest::newRow("BLANK_BACKGROUND_DESC")
            << u"BLANK_BACKGROUND_DESC"_s << QString::fromUtf8("تخته سفید کلاس فاقد اسلاید") << QString::fromUtf8("");
        // The adjacent literals join into one string. The blank at the end of each piece separates
        // two words, and the \n is a real line break in the text, so rewrapping must keep both.
        QTest::newRow("ANIMATED_BACKGROUND_DESC")
            << u"ANIMATED_BACKGROUND_DESC"_s
            << QString::fromUtf8("تنها اسلایدهای PowerPoint حاوی افکت ها و انیمیشن های آموزشی\nنکته:تبدیل محتوا به این "
                                 "روش، نسبت به محتوای ساده زمان بر تر است، در ضمن، به دلیل آزمایشی بودن این مبدل "
                                 "محتوا، فایل نمایش داده شده در کلاس دارای لوگو در گوشه پایین سمت چپ تصویر خواهد بود.")
            << QString::fromUtf8("");
        QTest::newRow("DESKSHARE_DESC")
            << u"DESKSHARE_DESC"_s
            << QString::fromUtf8("اشتراک گذاری نمایشگر در قالب ویدئو، این روش برای مواردی مانند آموزش نرم افزار مناسب "
                                 "است و نسبت به سایر روش ها پهنای باند بیشتری اشغال می کند")
            << QString::fromUtf8("");
        QTest::newRow("PRESENTER_WARNINGS")
            << u"PRESENTER_WARNINGS"_s
            << QString::fromUtf8(
                   "توصیه مهم: در صورتی که فایل محتوای مورد نظر حاوی انیمیشن های ضروری نباشد، بهترین و سریع ترین راه "
                   "اشتراک گذاری فایل این است که فایل خود را در قالب PDF ذخیره نموده و سپس با استفاده از محتوای ساده "
                   "در کلاس به اشتراک بگذارید.\nابزارهای تخته کلاس در هر سه محیط قابل استفاده خواهند بود")
            << QString::fromUtf8("");
        QTest::newRow("WHAT_DO_YOU_WANT_TO_SHARE")
            << u"WHAT_DO_YOU_WANT_TO_SHARE"_s << QString::fromUtf8("چه چیزی را در کلاس به اشتراک می گذارید؟")
            << QString::fromUtf8("Select Tab Content");
        QTest::newRow("WHITEBOARD") << u"WHITEBOARD"_s << QString::fromUtf8("تخته سفید")
                                    << QString::fromUtf8("Whiteboard");
        QTest::newRow("ADD_PANEL") << u"ADD_PANEL"_s << QString::fromUtf8("افزودن نما") << QString::fromUtf8("Add Tab");
        QTest::newRow("NEW_PANEL") << u"NEW_PANEL"_s << QString::fromUtf8("نمای جدید") << QString::fromUtf8("New Tab");
        QTest::newRow("OPEN_TAB_HINT") << u"OPEN_TAB_HINT"_s
                                       << QString::fromUtf8("برای شروع، بر روی دکمه «افزودن نما» کلیک کنید")
                                       << QString::fromUtf8("Click \"Add Tab\" to begin");
        QTest::newRow("PRESENTER_PANEL") << u"PRESENTER_PANEL"_s << QString::fromUtf8("صفحه ارائه محتوا")
                                         << QString::fromUtf8("Presenter Panel");
        QTest::newRow("SHARE") << u"SHARE"_s << QString::fromUtf8("اشتراک گذاری") << QString::fromUtf8("Share");
        QTest::newRow("SYNC") << u"SYNC"_s << QString::fromUtf8("همگامی") << QString::fromUtf8("Sync");
        QTest::newRow("CONTENT_FULL_SCREEN")
            << u"CONTENT_FULL_SCREEN"_s << QString::fromUtf8("محتوا تمام صفحه") << QString::fromUtf8("Full Screen");
        QTest::newRow("EXIT_CONTENT_FULL_SCREEN")
            << u"EXIT_CONTENT_FULL_SCREEN"_s << QString::fromUtf8("عادی") << QString::fromUtf8("Normal");
        // The phone wording is a separate key with its own line break, not a variant of
        // OPEN_TAB_HINT chosen at runtime.
        QTest::newRow("OPEN_TAB_HINT_MOBILE")
            << u"OPEN_TAB_HINT_MOBILE"_s
            << QString::fromUtf8("برای شروع،در منوی سمت راست\nبر روی دکمه «افزودن نما» بزنید")
            << QString::fromUtf8("Tap \"Add Panel\" to begin");
    }
    // Reads each text by name rather than by calling its getter. QObject::property() gives an
    // invalid value for an unknown name, which turns into an empty string, so a misspelt key shows
    // up as a mismatch in the Persian column.
    void texts()
    {
        QFETCH(QString, key);
        PersianPresenter fa;
        EnglishPresenter en;
        // Kept in a local because constData() points into it and both reads below use that
        // pointer.
        const QByteArray name = key.toLatin1();
        QTEST(read(fa, name.constData()), "persian");
        QTEST(read(en, name.constData()), "english");
    }

    // The runtime column is the version text that RuntimeInfo is told to report. A text starting
    // with AND or IOS counts as a phone here; the Linux one counts as a desktop.
    void contentFileDescriptionDependsOnThePhone_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("persian");
        QTest::newRow("desktop")
            << u"Linux 6.1"_s
            << QString::fromUtf8(
                   "فایل های PDF، Word، Excel و PowerPoint. به منظور نمایش سریعتر و دقیق تر، توصیه می شود که فایل خود "
                   "را تنها با استفاده از آفیس 2010 یا بالاتر در فرمت pdf .ذخیره کرده و سپس ارسال کنید. در صورت عدم "
                   "دسترسی، فایل آفیس را آپلود کنید و از تبدیل فایل خود با ابزارهای متفرقه خودداری نمایید");
        // Phones get just the first sentence of the desktop text. The blank that separated it from
        // the next sentence stays at the end and is part of the expected value.
        QTest::newRow("android") << u"AND 13"_s << QString::fromUtf8("فایل های PDF، Word، Excel و PowerPoint. ");
        QTest::newRow("ios") << u"IOS 17"_s << QString::fromUtf8("فایل های PDF، Word، Excel و PowerPoint. ");
    }
    void contentFileDescriptionDependsOnThePhone()
    {
        QFETCH(QString, runtime);
        // Set before the tables are built, so the result is the same whether a table reads the
        // runtime on construction or on each call.
        RuntimeInfo::setVersionText(runtime);
        PersianPresenter fa;
        EnglishPresenter en;
        QTEST(fa.SIMPLE_BACKGROUND_DESC(), "persian");
        // The English text does not vary: it is empty for desktop and phone alike.
        QCOMPARE(en.SIMPLE_BACKGROUND_DESC(), QString());
    }

    // Compares the declared properties with a fixed list, so adding, removing, renaming or moving
    // a text in IPresenterLanguage fails here until the list is changed to match.
    void everyKeyInOrderAndTheBases()
    {
        PersianPresenter fa;
        EnglishPresenter en;
        const QStringList keys{u"BLANK_BACKGROUND"_s,
                               u"LIVE_VIDEO_BACKGROUND"_s,
                               u"LIVE_VIDEO_DESC"_s,
                               u"DESKSHARE"_s,
                               u"SHARED_DESKTOP"_s,
                               u"SIMPLE_FILE_BACKGROUND"_s,
                               u"ANIMATED_FILE_BACKGROUND"_s,
                               u"BLANK_BACKGROUND_DESC"_s,
                               u"SIMPLE_BACKGROUND_DESC"_s,
                               u"ANIMATED_BACKGROUND_DESC"_s,
                               u"DESKSHARE_DESC"_s,
                               u"PRESENTER_WARNINGS"_s,
                               u"WHAT_DO_YOU_WANT_TO_SHARE"_s,
                               u"WHITEBOARD"_s,
                               u"ADD_PANEL"_s,
                               u"NEW_PANEL"_s,
                               u"OPEN_TAB_HINT"_s,
                               u"PRESENTER_PANEL"_s,
                               u"SHARE"_s,
                               u"SYNC"_s,
                               u"CONTENT_FULL_SCREEN"_s,
                               u"EXIT_CONTENT_FULL_SCREEN"_s,
                               u"OPEN_TAB_HINT_MOBILE"_s};
        const QMetaObject *meta = &IPresenterLanguage::staticMetaObject;
        QStringList declared;
        // Starting at propertyOffset() skips the properties inherited from QObject and the
        // language base, leaving only those IPresenterLanguage declares itself, in declaration
        // order.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
            declared << QString::fromLatin1(meta->property(i).name());
        QCOMPARE(declared, keys);
        int empty = 0;
        for (const QString &k : keys)
            empty += read(en, k.toLatin1().constData()).isEmpty() ? 1 : 0;
        // Seven of the 23 keys have no English text. Translating one of them means lowering this
        // number as well as changing its expected text.
        QCOMPARE(empty, 7);
        // The direction, name and locale are not among the 23 keys: they come with the tables'
        // bases, so these checks show that each table sits on the right one.
        QCOMPARE(fa.DIRECTION(), QStringLiteral("rtl"));
        QCOMPARE(fa.NAME(), QStringLiteral("persian"));
        QCOMPARE(fa.LOCALE(), QStringLiteral("fa_IR"));
        // The English table reads left to right, like the other areas' English tables.
        QCOMPARE(en.DIRECTION(), QStringLiteral("ltr"));
        QCOMPARE(en.NAME(), QStringLiteral("english"));
        QCOMPARE(en.LOCALE(), QStringLiteral("en_US"));
        // 1234.4 must come out as 1234 does, so the fraction is not shown. Comparing with the
        // plain base language avoids spelling out its digits, and also shows that the presenter
        // table keeps the base's formatter.
        QCOMPARE(fa.SIMPLE_NUMBER_FORMATTER().format(1234.4),
                 PersianLanguage<>().SIMPLE_NUMBER_FORMATTER().format(1234));
        QCOMPARE(en.SIMPLE_NUMBER_FORMATTER().format(1234.4),
                 EnglishLanguage<>().SIMPLE_NUMBER_FORMATTER().format(1234));
    }

    // Checks that one install() call supplies both the presenter and the pointer icons, and that
    // each icon is compiled into the program as a resource.
    void iconSetsAreInstalledAndBuiltIn()
    {
        // Has to come before the factory is asked for assets, since cleanup() leaves empty makers
        // behind.
        PresenterMobileAssets::install();
        MobileAssetsFactory factory;
        IPresenterAssets *presenter = factory.presenterAssets();
        QVERIFY(presenter);
        // A second request must return the same object, not a new set.
        QCOMPARE(factory.presenterAssets(), presenter);
        // Nine icons come from the presenter set and one from the pointer set. An icon added to
        // either set has to be listed here to be checked, and the count at the end raised.
        const QList<QUrl> icons{presenter->DESKSHARE_ICON(),  presenter->PRESENTER_ICON(),
                                presenter->PDF_ICON(),        presenter->PPT_ICON(),
                                presenter->WHITEBOARD_ICON(), presenter->ADD_ICON(),
                                presenter->BIG_ARROW(),       presenter->CLOSE_ICON(),
                                presenter->FULL_SCREEN(),     factory.pointerAssets()->POINTER_ICON()};
        QSet<QUrl> distinct;
        for (const QUrl &icon : icons) {
            // Icons are given as URLs, but QFile wants the resource form: a URL such as
            // qrc:/a/b.svg has the path /a/b.svg, which becomes :/a/b.svg.
            const QString path = QLatin1Char(':') + icon.path();
            QVERIFY2(QFile::exists(path), qPrintable(path));
            distinct.insert(icon);
        }
        // All ten URLs must differ, which catches two getters that return the same icon by
        // mistake.
        QCOMPARE(distinct.size(), 10);
    }
};

// The icons are only looked up, not drawn, so no GUI application is needed.
QTEST_GUILESS_MAIN(tst_PresenterTexts)
#include "tst_PresenterTexts.moc"
