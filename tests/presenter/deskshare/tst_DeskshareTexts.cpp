/*
 * Compares the Persian and English desk-share texts with literal strings, and draws the two
 * pictures of the icon set to see that they are not blank. Texts that take arguments are called as
 * methods; the fixed ones are read by property name, so one table row serves both languages. The
 * icon test goes through MobileAssetsFactory, whose makers are installed on the class and
 * therefore have to be taken out again after a test.
 */
#include "core/assets/MobileAssetsFactory.h"
#include "presenter/assets/PresenterMobileAssets.h"
#include "presenter/deskshare/assets/IDeskshareAssets.h"
#include "presenter/deskshare/lang/IDeskshareLanguage.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace Qt::StringLiterals;

/// The desk share's texts byte for byte where blanks and joins matter, and its icon set: the
/// factory's set of the desk share, with pictures that exist and draw.
class tst_DeskshareTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test and data row, also where no maker was installed. An empty maker for
    // each of the three asset interfaces keeps the icon test's set from reaching a later test.
    void cleanup()
    {
        MobileAssetsFactory::installMaker<IDeskshareAssets>({});
        MobileAssetsFactory::installMaker<IPresenterAssets>({});
        MobileAssetsFactory::installMaker<IPointerAssets>({});
    }

    // The name is joined on with no blank of its own. In Persian it sits right against the word
    // before it, and the blank after it belongs to the rest of the sentence. In English the name
    // comes first and "'s screen" follows, so an empty name leaves a text that starts with the
    // apostrophe.
    void viewerHint()
    {
        PersianDeskshare fa;
        EnglishDeskshare en;
        // Without a name the Persian word is followed straight by the rest, which opens with one blank.
        const QString rest = u" تا لحظاتی دیگر در یک پنجره مجزا ظاهر خواهد شد. این پنجره ممکن است minimize شده باشد، "
                             u"در صورت عدم مشاهده تصویر taskbar خود را چک کنید"_s;
        QCOMPARE(fa.VIEWER_HINT(QString()), u"نمایشگر"_s + rest);
        QCOMPARE(fa.VIEWER_HINT(u"سارا احمدی"_s), u"نمایشگرسارا احمدی"_s + rest);
        QCOMPARE(en.VIEWER_HINT(u"Sara"_s),
                 u"Sara's screen will appeare in a new window. This may take a few seconds. The window might be "
                 u"minimized. If you dont see the window please check the taskbar"_s);
        QVERIFY(en.VIEWER_HINT(QString()).startsWith(u"'s screen"_s));
    }

    // The flag selects just the closing words of the Persian hint; the part with the version is
    // the same in both rows.
    void browserHint_data()
    {
        QTest::addColumn<bool>("canLaunch");
        QTest::addColumn<QString>("ending");
        QTest::newRow("launch available") << true << u"بر روی دکمه اجرای برنامه کلیک کنید"_s;
        QTest::newRow("launch not available") << false << u"با استفاده از برنامه وارد کلاس شوید"_s;
    }

    void browserHint()
    {
        QFETCH(bool, canLaunch);
        QFETCH(QString, ending);
        PersianDeskshare fa;
        // Two blanks before the version: the first part's own and the one added.
        QCOMPARE(fa.BROWSER_HINT(u"2.4"_s, canLaunch),
                 u"امکان اشتراک و مشاهده نمایشگر تنها در آخرین نسخه OzoDesktop امکان پذیر است. لطفا از نصب بودن  "
                 u"نسخه  2.4 مطمئن شوید و سپس "_s +
                     ending);
        // The English hint uses neither argument: an empty version with the opposite flag gives
        // the same sentence.
        QCOMPARE(EnglishDeskshare().BROWSER_HINT(u"2.4"_s, canLaunch), u"Please Use OzoDesktop"_s);
        QCOMPARE(EnglishDeskshare().BROWSER_HINT(QString(), !canLaunch), u"Please Use OzoDesktop"_s);
    }

    // The first column is a property name, looked up in both language objects. Row names say which
    // detail of the text must survive, such as a blank at the end that an editor could easily
    // strip.
    void texts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("persian");
        QTest::addColumn<QString>("english");
        QTest::newRow("a trailing blank")
            << u"PUBLISHER_MINIMIZE_HINT"_s
            << u"صفحه نمایش شما در حال پخش برای سایرین است، حالا می توانید صفحه کلاس را کوچک (minimize) کنید "_s
            << u"Your Screen is publishing, now you can minimize this window"_s;
        QTest::newRow("a doubled blank") << u"MONITOR_HINT"_s
                                         << u"توصیه می شود که  Theme نمایشگر خود را به حالت Basic تغییر دهید تا کیفیت "
                                            u"تصویر ارسالی افزایش یابد."_s
                                         << u"Use basic themes when sharing"_s;
        // The English text mixes curly quotes around one term with straight ones around another
        // and has a one-character ellipsis. Typing any of them differently makes the comparison
        // fail.
        QTest::newRow("two trailing blanks and typographic quotes")
            << u"USAGE_HINT"_s
            << u"اشتراک گذاری نمایشگر برای کاربردهایی مانند آموزش کار با نرم افزار مناسب است و تاخیر و پهنای باند "
               u"بالایی نیاز دارد، برای تدریس از روی اسلاید و یا فایل محتوا، استفاده از این روش مناسب نیست و بهتر است "
               u"از قسمت اشتراک گذاری محتوا استفاده نمایید  "_s
            << u"You can use “Desktop sharing” to teach software or similar purposes that the student need to see "
               u"exactly your computer display. Due to high usage of internet bandwidth and traffic use 'Add tab' "
               u"options in other cases(slide sharing, whiteboard,…)."_s;
        QTest::newRow("English keeps the Persian text")
            << u"SECURITY_PROMPT_HINT"_s
            << u"بارگزاری اولیه برنامه (به ویژه برای بار اول) ممکن است چند ثانیه طول بکشد، لطفا در صورت مشاهده پیغام "
               u"های هشدار متعدد در پنجره های جدید و با در زیر نوار آدرس، آن را تایید نمایید. "_s
            << u"بارگزاری اولیه برنامه (به ویژه برای بار اول) ممکن است چند ثانیه طول بکشد، لطفا در صورت مشاهده پیغام "
               u"های هشدار متعدد در پنجره های جدید و با در زیر نوار آدرس، آن را تایید نمایید. "_s;
        // An unknown property also reads as an empty string, so in this row and the next the
        // Persian column is the one that shows the key is spelled right.
        QTest::newRow("empty in English") << u"LAUNCH_PROGRAM"_s << u"اجرای برنامه"_s << QString();
        QTest::newRow("very high quality") << u"VERY_HIGH_QUALITY"_s << u"بسیار بالا"_s << QString();
        QTest::newRow("start") << u"START_PUBLISH"_s << u"آغاز انتشار"_s << u"Publish"_s;
        QTest::newRow("stop") << u"STOP_PUBLISH"_s << u"توقف انتشار"_s << u"Stop"_s;
    }

    void texts()
    {
        QFETCH(QString, key);
        QFETCH(QString, persian);
        QFETCH(QString, english);
        PersianDeskshare fa;
        EnglishDeskshare en;
        // The lookup goes through the Qt property system, which takes a C string. The temporary
        // byte array lives until the end of the full expression, so its pointer holds for the
        // call.
        QCOMPARE(fa.property(key.toLatin1().constData()).toString(), persian);
        QCOMPARE(en.property(key.toLatin1().constData()).toString(), english);
        QCOMPARE(fa.DIRECTION(), u"rtl"_s);
        QCOMPARE(en.DIRECTION(), u"ltr"_s);
    }

    void iconSetFromTheFactory()
    {
        // The makers have to be installed before the factory is asked for a set.
        PresenterMobileAssets::install();
        MobileAssetsFactory factory;
        IDeskshareAssets *set = factory.deskshareAssets();
        QVERIFY(set);
        // A second request returns the same object, so the factory keeps the set and the test must
        // not delete it.
        QCOMPARE(factory.deskshareAssets(), set);
        for (const QUrl &url : {set->DESKSHARE_ICON(), set->DESKSHARE_CURSOR()}) {
            // Turns a resource URL into the form QFile and QIcon read: "qrc:/a/b" has the path
            // "/a/b", which becomes ":/a/b".
            const QString path = u":"_s + url.path();
            QVERIFY2(QFile::exists(path), qPrintable(path));
            // Drawn sharp at 1x and 2x: something is painted at both sizes.
            for (int size : {22, 44}) {
                // QIcon may return a smaller pixmap than asked for when a picture cannot be
                // enlarged, so the width check at 44 shows that it really fills the double size.
                const QImage image = QIcon(path).pixmap(size, size).toImage();
                QCOMPARE(image.width(), size);
                // One pixel that is not fully transparent is enough, and the flag in both loop
                // conditions ends the search there. An empty picture leaves it false.
                bool painted = false;
                for (int y = 0; y < size && !painted; ++y)
                    for (int x = 0; x < size && !painted; ++x)
                        painted = qAlpha(image.pixel(x, y)) > 0;
                QVERIFY2(painted, qPrintable(path));
            }
        }
    }
};

// The full main is needed here, because QIcon and its pixmaps require a QGuiApplication.
QTEST_MAIN(tst_DeskshareTexts)
#include "tst_DeskshareTexts.moc"
