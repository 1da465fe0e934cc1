/*
 * Opens pop-ups written in QML over a real window and checks their placement, skin states,
 * modality, reaction to the soft keyboard and removal by the Back key. Keyboard events come from a
 * fake, and delays run on a fake clock that moves only when a test advances it, while skin fades
 * and move animations are awaited through the event loop. Most expected positions follow from the
 * window of 800 by 1000: a pop-up 400 high is centred at y 300, and a keyboard whose top is at 500
 * covers its lowest 200. Window, engine, clock and keyboard are made anew for each test.
 */
#include "shell/AppFont.h"
#include "shell/QmlPlugins.h"
#include "shell/mobile/PopUpLayer.h"
#include "shell/mobile/myDialog.h"
#include "shell/mobile/mySkinablePopUp.h"
#include "support/FakeScheduler.h"
#include "support/FakeSoftKeyboard.h"
#include "support/ShellQmlFixture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The size is the basis of the positions expected below. The MouseArea fills the window and counts
// the clicks that no pop-up has kept from it.
const QByteArray kWindow = R"(
import QtQuick
Window {
    id: window
    width: 800; height: 1000; visible: true; color: "#d6dce4"
    property int clicks: 0
    MouseArea { objectName: "below"; anchors.fill: parent; onClicked: window.clicks++ }
}
)";

} // namespace

/// The phone pop-ups over a real window, on a fake soft keyboard and a fake clock.
class tst_mySkinablePopUp : public QObject
{
    Q_OBJECT

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<FakeScheduler> m_scheduler;
    std::unique_ptr<FakeSoftKeyboard> m_keyboard;
    // Owns the objects created by make(), which have no parent. An object stays in this list even
    // after its pop-up has left the layer.
    QList<QObject *> m_made;

    // Creates a pop-up from a QML fragment, with the imports put in front. The result is null if
    // the fragment does not compile or its root is not a T; in the first case the QML errors are
    // printed. The object is listed in m_made before the result is returned, so cleanup() frees it
    // in either case, and deleting a null entry does no harm.
    template <class T = mySkinablePopUp> T *make(const QByteArray &qml)
    {
        QQmlComponent component(m_engine.get());
        component.setData("import QtQuick\nimport Ozo.Shell\n" + qml, QUrl(QStringLiteral("qrc:/tst/popup.qml")));
        QObject *object = component.create();
        if (!object)
            qWarning().noquote() << component.errorString();
        auto *popUp = qobject_cast<T *>(object);
        m_made << object;
        return popUp;
    }
    // Searched for on each call, since every test has a window of its own and a stored pointer
    // would outlive it.
    QQuickItem *layer() const { return findItem(m_window->contentItem(), QStringLiteral("popUpLayer")); }

private Q_SLOTS:
    void initTestCase() { AppFont::install(); }

    void init()
    {
        m_engine = std::make_unique<QQmlEngine>();
        // Lets the engine find the Ozo.Shell module that make() imports, so it must be set before
        // a fragment is loaded.
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(m_engine.get());
        component.setData(kWindow, QUrl(QStringLiteral("qrc:/tst/window.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        // The tests send mouse and key events and wait for animations, which needs a window that
        // is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Clock and keyboard must stand before the first pop-up is made, because the pop-ups work
        // with both.
        m_scheduler = std::make_unique<FakeScheduler>();
        m_keyboard = std::make_unique<FakeSoftKeyboard>();
    }
    void cleanup()
    {
        // Pop-ups go first, while the window they lie in, the engine that made them and the fakes
        // they use still exist. The window goes before the engine for the same reason.
        qDeleteAll(m_made);
        m_made.clear();
        m_window.reset();
        m_engine.reset();
        m_keyboard.reset();
        m_scheduler.reset();
    }

    // Even with the content item given as parent, the pop-up ends up in the shared layer, centred
    // at ((800 - 400) / 2, (1000 - 400) / 2) = (200, 300). The x of 10 set afterwards would jump
    // back to 200 if a second open() centred again.
    void openingTwiceOpensOnceAndCentresOnce()
    {
        auto *popUp = make("MySkinablePopUp { width: 400; height: 400 }");
        QVERIFY(popUp);
        QSignalSpy opened(popUp, &mySkinablePopUp::opened);
        popUp->open(m_window->contentItem(), true);
        QCOMPARE(opened.count(), 1); // no skin: at once
        QVERIFY(popUp->isOpen());
        QCOMPARE(popUp->parentItem(), layer());
        QCOMPARE(popUp->position(), QPointF(200, 300));
        popUp->setX(10);
        popUp->open(m_window->contentItem(), true);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(popUp->x(), 10.0);
    }

    // With a skin, the signals depend on its transitions: closed() waits for the fade, and so does
    // opened() from the second opening on. isOpen() turns false at once on close(), while the
    // pop-up stays in the layer until the fade is over.
    void theSkinFollowsOpenAndCloseAndTheEventsWaitForIt()
    {
        auto *popUp = make(R"(MySkinablePopUp {
            width: 400; height: 300
            skin: Component { AlertSkinGlobal {} }
            Rectangle { objectName: "child"; width: 20; height: 20 }
        })");
        QVERIFY(popUp);
        QQuickItem *skin = popUp->skinItem();
        QVERIFY(skin);
        // The pop-up's children go into the skin's content group.
        QCOMPARE(findItem(popUp, QStringLiteral("child"))->parentItem(), popUp->contentGroup());
        QVERIFY(popUp->contentGroup() != popUp);

        QSignalSpy opened(popUp, &mySkinablePopUp::opened);
        QSignalSpy closed(popUp, &mySkinablePopUp::closed);
        popUp->open(nullptr, true);
        QCOMPARE(skin->state(), QStringLiteral("normal"));
        // The first opening raises the signal at once even with a skin; the fade counts only when
        // the pop-up is opened again.
        QCOMPARE(opened.count(), 1);

        popUp->close(true, QStringLiteral("chosen"));
        QCOMPARE(skin->state(), QStringLiteral("closed"));
        QVERIFY(!popUp->isOpen());
        // The fade plays first; the pop-up leaves the screen only then.
        QCOMPARE(closed.count(), 0);
        QVERIFY(popUp->isInPopUpLayer());
        QVERIFY(closed.wait());
        // closed() hands on both arguments of close(), the flag and the value, even though it is
        // raised later.
        QCOMPARE(closed.at(0).at(0).toBool(), true);
        QCOMPARE(closed.at(0).at(1).toString(), QStringLiteral("chosen"));
        QVERIFY(!popUp->isInPopUpLayer());
        QVERIFY(!findItem(skin, QStringLiteral("chrome"))->isVisible());

        // Opened again: the skin fades in before "open" is raised.
        popUp->open(nullptr, true);
        QCOMPARE(opened.count(), 1);
        QVERIFY(opened.wait());
        QCOMPARE(opened.count(), 2);
        QVERIFY(findItem(skin, QStringLiteral("chrome"))->isVisible());

        popUp->setEnabled(false);
        QCOMPARE(skin->state(), QStringLiteral("disabled"));
        QCOMPARE(opened.count(), 2); // a change of state that is no opening raises nothing
    }

    // The pop-ups cover x 300 to 500 and y 400 to 600, so a click at (20, 20) lies outside them. A
    // modal one keeps it from the window all the same. Once it has left the layer the click
    // arrives, and a pop-up that is not modal never holds it back.
    void aModalPopUpTakesThePressesBelowIt()
    {
        auto *modal = make("MySkinablePopUp { width: 200; height: 200 }");
        modal->open(nullptr, true);
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QCOMPARE(m_window->property("clicks").toInt(), 0);
        modal->removeFromPopUpLayer();
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QCOMPARE(m_window->property("clicks").toInt(), 1);

        auto *plain = make("MySkinablePopUp { width: 200; height: 200 }");
        plain->open(nullptr, false);
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QCOMPARE(m_window->property("clicks").toInt(), 2);
    }

    // The overlap is the pop-up's bottom minus the keyboard's top. At y 300 and height 400 a
    // keyboard at 500 overlaps by 200: moving gives y 100, not moving gives height 200. A keyboard
    // at 300 overlaps by 400, so 300 go into the move up to y 0 and the remaining 100 come off the
    // height.
    void placementForTheKeyboard_data()
    {
        QTest::addColumn<qreal>("y");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<bool>("move");
        QTest::addColumn<qreal>("keyboardTop");
        QTest::addColumn<QPointF>("placed"); // y and height

        QTest::newRow("up") << 300.0 << 400.0 << 1.0 << true << 500.0 << QPointF(100, 400);
        QTest::newRow("up to the top, then shorter") << 300.0 << 400.0 << 1.0 << true << 300.0 << QPointF(0, 300);
        QTest::newRow("shorter only") << 300.0 << 400.0 << 1.0 << false << 500.0 << QPointF(300, 200);
        // The keyboard's top is in screen pixels and is divided by the scale: 500 / 2 = 250. The
        // bottom lies at 150 + 200 = 350, so the overlap is 100 and y becomes 50.
        QTest::newRow("density 2") << 150.0 << 200.0 << 2.0 << true << 500.0 << QPointF(50, 200);
        // The bottom at 100 + 400 only touches the keyboard's top at 500, so nothing moves. The
        // effect still counts as active, as the check in the test shows.
        QTest::newRow("clear of the keyboard") << 100.0 << 400.0 << 1.0 << true << 500.0 << QPointF(100, 400);
    }
    void placementForTheKeyboard()
    {
        QFETCH(qreal, y);
        QFETCH(qreal, height);
        QFETCH(qreal, scale);
        QFETCH(bool, move);
        QFETCH(qreal, keyboardTop);
        QFETCH(QPointF, placed);

        m_keyboard->scale = scale;
        // With a duration of 0 the placement is done at once, so the test needs neither the clock
        // nor the event loop.
        auto *popUp = make("MySkinablePopUp { width: 400; softKeyboardEffectDuration: 0 }");
        popUp->setHeight(height);
        popUp->setMoveForSoftKeyboard(move);
        popUp->open(nullptr, true);
        // Set after open(), which centres the pop-up and would overwrite it. This y is the home
        // position that hiding the keyboard must restore.
        popUp->setY(y);

        m_keyboard->show(keyboardTop);
        QCOMPARE(QPointF(popUp->y(), popUp->height()), placed);
        QCOMPARE(popUp->isSoftKeyboardEffectActive(), true);

        // The user hides the keyboard: home again.
        m_keyboard->hide(true);
        QCOMPARE(QPointF(popUp->y(), popUp->height()), QPointF(y, height));
        QCOMPARE(popUp->isSoftKeyboardEffectActive(), false);
    }

    // No keyboard event follows the opening here, so open() itself has to take account of the
    // keyboard: 300 - (700 - 500) = 100. The position is right immediately, without an animation.
    void aKeyboardAlreadyShownIsClearedOnOpening()
    {
        m_keyboard->show(500);
        auto *popUp = make("MySkinablePopUp { width: 400; height: 400 }");
        popUp->open(nullptr, true); // centred at y 300
        QCOMPARE(popUp->y(), 100.0);
        QVERIFY(popUp->isSoftKeyboardEffectActive());
    }

    // The start of the move is put on the scheduler, so y keeps its old value until advance(0).
    // After that QTRY_COMPARE lets the event loop run until the animation has arrived, on the way
    // home as well.
    void aMoveIsAnimatedFromTheNextFrame()
    {
        auto *popUp = make("MySkinablePopUp { width: 400; height: 400; softKeyboardEffectDuration: 60 }");
        popUp->open(nullptr, true);
        m_keyboard->show(500);
        QCOMPARE(popUp->y(), 300.0); // nothing before the next frame
        m_scheduler->advance(0);
        QTRY_COMPARE(popUp->y(), 100.0);
        QCOMPARE(popUp->height(), 400.0);
        m_keyboard->hide(true);
        m_scheduler->advance(0);
        QTRY_COMPARE(popUp->y(), 300.0);
    }

    // hide(false) stands for a keyboard lost through a change of focus, unlike hide(true), where
    // the user puts it away and the pop-up returns at once. The way home then waits 100 ms: still
    // in place after 99, home after one more.
    void aFocusChangeWaitsBeforeGoingHome()
    {
        auto *popUp = make("MySkinablePopUp { width: 400; height: 400; softKeyboardEffectDuration: 0 }");
        popUp->open(nullptr, true);
        m_keyboard->show(500);
        QCOMPARE(popUp->y(), 100.0);

        // To the next text field: hidden, then shown again within the delay; no bounce.
        m_keyboard->hide(false);
        m_scheduler->advance(50);
        QCOMPARE(popUp->y(), 100.0);
        m_keyboard->show(500, false);
        // Well past the delay of the first hide, so a return that had not been cancelled by the
        // second show would be seen here.
        m_scheduler->advance(500);
        QCOMPARE(popUp->y(), 100.0);

        // Out of the text fields: home after the delay.
        m_keyboard->hide(false);
        m_scheduler->advance(99);
        QCOMPARE(popUp->y(), 100.0);
        m_scheduler->advance(1);
        QCOMPARE(popUp->y(), 300.0);
    }

    // A move under the finger would shift the target of the press, so keyboard changes are held
    // until the release. Even the delay for going home, long past after 1000 ms, does not break
    // this, and the release then moves the pop-up without a further wait.
    void aFingerOnThePopUpHoldsTheMove()
    {
        auto *popUp = make("MySkinablePopUp { width: 400; height: 400; softKeyboardEffectDuration: 0 }");
        popUp->open(nullptr, true);
        m_keyboard->show(500);
        const QPoint onPopUp(400, 200); // inside y 100..500
        QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, onPopUp);
        m_keyboard->hide(false);
        m_scheduler->advance(1000);
        QCOMPARE(popUp->y(), 100.0);
        QTest::mouseRelease(m_window.get(), Qt::LeftButton, Qt::NoModifier, onPopUp);
        QCOMPARE(popUp->y(), 300.0);

        // Shown again while a finger is down: placed when it is lifted.
        m_keyboard->show(500);
        QCOMPARE(popUp->y(), 100.0);
        QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, onPopUp);
        m_keyboard->show(600);
        QCOMPARE(popUp->y(), 100.0);
        QTest::mouseRelease(m_window.get(), Qt::LeftButton, Qt::NoModifier, onPopUp);
        QCOMPARE(popUp->y(), 200.0); // overlap 100 from home at 300
    }

    // From orientationChanging() to orientationChanged() neither the hidden keyboard nor a resize
    // may move the pop-up. The next resize after the turn places it by the keyboard's state at
    // that time.
    void whileTheScreenTurnsNothingMoves()
    {
        auto *popUp = make("MySkinablePopUp { width: 400; height: 400; softKeyboardEffectDuration: 0 }");
        popUp->open(nullptr, true);
        m_keyboard->show(500);
        Q_EMIT m_keyboard->orientationChanging();
        m_keyboard->hide(false);
        m_scheduler->advance(1000);
        popUp->applicationResized();
        QCOMPARE(popUp->y(), 100.0);
        Q_EMIT m_keyboard->orientationChanged();
        popUp->applicationResized();
        QCOMPARE(popUp->y(), 300.0); // the keyboard has gone meanwhile
    }

    // Closing undoes both effects of the keyboard, the move and the lost height, although the
    // keyboard is still up. For the measured pop-up the height returns to the 400 taken from its
    // content, not to the 300 it was squeezed to.
    void closingGoesHomeAndMeasuresAgain()
    {
        // Measured from its content: 380 + 2 * 10 high.
        auto *measured = make(R"(MySkinablePopUp {
            softKeyboardEffectDuration: 0
            skin: Component { AlertSkin {} }
            Rectangle { width: 380; height: 380 }
        })");
        QCOMPARE(measured->implicitHeight(), 400.0);
        measured->open(nullptr, true);
        m_keyboard->show(300);
        // Centred at y 300 with its bottom at 700, it is overlapped by 400: 300 are won by moving
        // to the top, the other 100 are taken from the height.
        QCOMPARE(measured->y(), 0.0);
        QCOMPARE(measured->height(), 300.0);
        QSignalSpy closed(measured, &mySkinablePopUp::closed);
        measured->close();
        QVERIFY(closed.wait());
        QCOMPARE(measured->y(), 300.0);
        QCOMPARE(measured->height(), 400.0);

        // Put away first, so that the dialog opens at its centred home, y 300, and the keyboard
        // comes up only afterwards.
        m_keyboard->hide(true);
        auto *dialog = make<myDialog>("MyDialog { softKeyboardEffectDuration: 0 }");
        QVERIFY(dialog);
        QCOMPARE(dialog->size(), QSizeF(600, 400));
        dialog->open(nullptr, true);
        m_keyboard->show(300);
        QCOMPARE(dialog->height(), 300.0);
        // This dialog has no skin, hence no fade: its size and place can be checked without
        // waiting for closed().
        dialog->close();
        QCOMPARE(dialog->y(), 300.0);
        QCOMPARE(dialog->size(), QSizeF(600, 400));
    }

    // Being taken down by the key differs from close(): removed() is raised, closed() is not, and
    // isOpen() stays true. For that reason the later open() has no effect, neither raising
    // opened() nor putting the dialog back into the layer.
    void theBackKeyTakesADialogDown()
    {
        auto *dialog = make<myDialog>("MyDialog { skin: Component { AlertSkinGlobal {} } }");
        QSignalSpy opened(dialog, &mySkinablePopUp::opened);
        QSignalSpy closed(dialog, &mySkinablePopUp::closed);
        QSignalSpy removed(dialog, &mySkinablePopUp::removed);
        dialog->open(nullptr, true);
        QCOMPARE(opened.count(), 1);
        QTest::keyPress(m_window.get(), Qt::Key_Back);
        QVERIFY(dialog->isInPopUpLayer()); // the release takes it down
        QTest::keyRelease(m_window.get(), Qt::Key_Back);
        QCOMPARE(removed.count(), 1);
        QVERIFY(!dialog->isInPopUpLayer());
        QCOMPARE(closed.count(), 0); // taken down, not closed
        QVERIFY(dialog->isOpen());
        dialog->open(nullptr, true);
        QCOMPARE(opened.count(), 1);
        QVERIFY(!dialog->isInPopUpLayer());

        // Escape stands for Back on a desktop keyboard.
        auto *second = make<myDialog>("MyDialog {}");
        second->open(nullptr, true);
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QVERIFY(!second->isInPopUpLayer());
    }

    // Lays out three skinned pop-ups with right-to-left text and saves a picture of them for a
    // person to look at. The assertions cover only the opacities.
    void skinsInPersian()
    {
        const QByteArray content = R"(
            Column {
                spacing: 12
                width: 340
                Text { width: parent.width; horizontalAlignment: Text.AlignRight; font.pixelSize: 22; color: "white"; text: "%1" }
                Text { width: parent.width; horizontalAlignment: Text.AlignRight; font.pixelSize: 16; color: "white"; wrapMode: Text.Wrap
                       text: "پنجره‌های گوشی روی همه‌ی برنامه باز می‌شوند و از صفحه‌کلید کنار می‌روند." }
            })";
        // The text is copied before replace(), which changes its array in place, so the shared
        // content keeps its %1 for the next pop-up. The last "}" closes the element opened in the
        // first string.
        auto *global = make((R"(MySkinablePopUp { width: 360; height: 260
            skin: Component { AlertSkinGlobal {} }
        )" + QByteArray(content).replace("%1", "فهرست کلاس‌های در حال برگزاری") +
                             "}"));
        auto *plain = make((R"(MySkinablePopUp { width: 360; height: 260
            skin: Component { AlertSkin {} }
        )" + QByteArray(content).replace("%1", "تنظیمات دوربین و میکروفون") +
                            "}"));
        QVERIFY(global && plain);
        // Not modal, as several are on screen at once. Positions are set after open() because that
        // centres them: x 30 to 390 and 410 to 770 side by side, with the disabled one below, from
        // y 560.
        global->open(nullptr, false);
        plain->open(nullptr, false);
        global->setPosition(QPointF(30, 200));
        plain->setPosition(QPointF(410, 200));
        auto *disabled = make((R"(MySkinablePopUp { width: 360; height: 260; enabled: false
            skin: Component { AlertSkinGlobal {} }
        )" + QByteArray(content).replace("%1", "غیرفعال") +
                               "}"));
        disabled->open(nullptr, false);
        disabled->setPosition(QPointF(220, 560));
        // Both waits make sure the picture is taken once these skins have reached their final
        // look: half transparent when disabled, fully opaque chrome otherwise.
        QTRY_COMPARE(disabled->skinItem()->opacity(), 0.5);
        QTRY_COMPARE(findItem(plain->skinItem(), QStringLiteral("chrome"))->opacity(), 1.0);
        saveArtifact(m_window.get(), QStringLiteral("phone-popup-skins-fa.png"));
    }
};

// Supplies main() with the application object that windows and QML need.
QTEST_MAIN(tst_mySkinablePopUp)
#include "tst_mySkinablePopUp.moc"
