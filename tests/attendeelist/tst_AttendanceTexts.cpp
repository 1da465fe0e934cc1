// The attendance texts code-point exact in both tables, the status table built from them, and
// the pictures behind every icon address (the participants' two pictures included).
#include "attendeelist/assets/AttendanceMobileAssets.h"
#include "attendeelist/lang/IAttendanceLanguage.h"
#include "attendeelist/vo/UserOzoStatus.h"
#include "core/model/GlobalModel.h"
#include "core/platform/RuntimeInfo.h"
#include "core/vo/User.h"
#include "core/vo/UserAssets.h"
#include "core/vo/UserRole.h"

#include <QFile>
#include <QImage>
#include <QtTest>

using Text = QString (IAttendanceLanguage::*)() const;
// QTest keeps column values in its table by metatype, so addColumn<Text>() and QFETCH(Text, ...)
// need this member pointer type registered. It has to stand at namespace scope, ahead of the class
// that uses it.
Q_DECLARE_METATYPE(Text)
using Icon = QUrl (IAttendanceAssets::*)() const;
// The same registration for the picture getters. They return QUrl rather than QString, so Text
// cannot carry them.
Q_DECLARE_METATYPE(Icon)

class tst_AttendanceTexts : public QObject
{
    Q_OBJECT

    PersianAttendance m_fa;
    EnglishAttendance m_en;
    // fillTable() hands this same object to the status table, so the icon addresses read back from
    // a status can be compared with what its getters return here.
    AttendanceMobileAssets m_assets;
    // A member and not a local because GlobalModel is given its bare address. It is still alive
    // when cleanup() releases GlobalModel.
    User m_user;

    // Builds the status table afresh from the Persian texts. Captions are copied at that moment,
    // so a test that depends on the runtime text has to set it before calling this; a later change
    // would not reach a table already filled.
    void fillTable()
    {
        UserOzoStatus::releaseTable();
        UserOzoStatus::init(&m_fa, &m_assets);
    }

private Q_SLOTS:
    // Runs after each data row, not just after each test function, so no row sees the table, the
    // runtime text or the current user of the row before it.
    void cleanup()
    {
        UserOzoStatus::releaseTable();
        RuntimeInfo::setVersionText(QString());
        GlobalModel::releaseInstance();
    }

    // One row for each text: the getter as a member pointer, then what the Persian and the English
    // table must return. The Persian side is written in escapes because some letters look alike
    // but differ in code: most words here use the yeh U+064A, while PUBLISHERS has U+06CC.
    // Swapping one for the other looks the same on screen in many fonts and still fails the
    // comparison.
    void texts_data()
    {
        QTest::addColumn<Text>("text");
        QTest::addColumn<QString>("persian");
        QTest::addColumn<QString>("english");
        QTest::newRow("AGREE") << &IAttendanceLanguage::AGREE << QStringLiteral(u"\u0645\u0648\u0627\u0641\u0642\u062a")
                               << QStringLiteral("Agree");
        QTest::newRow("DISAGREE") << &IAttendanceLanguage::DISAGREE
                                  << QStringLiteral(u"\u0645\u062e\u0627\u0644\u0641\u062a")
                                  << QStringLiteral("Disagree");
        QTest::newRow("RAISE_HAND") << &IAttendanceLanguage::RAISE_HAND
                                    << QStringLiteral(
                                           u"\u062f\u0631\u062e\u0648\u0627\u0633\u062a \u0635\u062d\u0628\u062a")
                                    << QStringLiteral("Raise Hand");
        QTest::newRow("BAD_VOICE") << &IAttendanceLanguage::BAD_VOICE
                                   << QStringLiteral(u"\u062e\u0631\u0627\u0628\u064a \u0635\u062f\u0627")
                                   << QStringLiteral("Bad Audio Quality");
        QTest::newRow("HAPPY") << &IAttendanceLanguage::HAPPY << QStringLiteral(u"\u0634\u0627\u062f")
                               << QStringLiteral("Happy");
        QTest::newRow("SAD") << &IAttendanceLanguage::SAD << QStringLiteral(u"\u063a\u0645\u06af\u064a\u0646")
                             << QStringLiteral("Sad");
        QTest::newRow("APPLAUSE") << &IAttendanceLanguage::APPLAUSE << QStringLiteral(u"\u062a\u0634\u0648\u064a\u0642")
                                  << QStringLiteral("Applause");
        QTest::newRow("INVISIBLE") << &IAttendanceLanguage::INVISIBLE
                                   << QStringLiteral(u"\u067e\u0646\u0647\u0627\u0646") << QStringLiteral("Invisible");
        QTest::newRow("REMOVE_STATUS") << &IAttendanceLanguage::REMOVE_STATUS
                                       << QStringLiteral(u"\u062d\u0630\u0641 \u0648\u0636\u0639\u064a\u062a")
                                       << QStringLiteral("Remove Status");
        QTest::newRow("GRANTS") << &IAttendanceLanguage::GRANTS
                                << QStringLiteral(u"\u062f\u0633\u062a\u0631\u0633\u064a \u0647\u0627")
                                << QStringLiteral("Persmissions");
        QTest::newRow("MICROPHONE") << &IAttendanceLanguage::MICROPHONE
                                    << QStringLiteral(u"\u0645\u064a\u06a9\u0631\u0648\u0641\u0648\u0646")
                                    << QStringLiteral("Microphone");
        QTest::newRow("WEBCAM") << &IAttendanceLanguage::WEBCAM << QStringLiteral(u"\u0648\u0628 \u06a9\u0645")
                                << QStringLiteral("Camera");
        QTest::newRow("CONTENT") << &IAttendanceLanguage::CONTENT << QStringLiteral(u"\u0645\u062d\u062a\u0648\u0627")
                                 << QStringLiteral("Presenter");
        QTest::newRow("NOTE") << &IAttendanceLanguage::NOTE
                              << QStringLiteral(u"\u064a\u0627\u062f\u062f\u0627\u0634\u062a")
                              << QStringLiteral("Note");
        QTest::newRow("CHAT") << &IAttendanceLanguage::CHAT << QStringLiteral(u"\u06af\u0641\u062a\u06af\u0648")
                              << QStringLiteral("Chat");
        QTest::newRow("KICK_OUT_TITLE") << &IAttendanceLanguage::KICK_OUT_TITLE
                                        << QStringLiteral(
                                               u"\u0627\u062e\u0631\u0627\u062c \u06a9\u0627\u0631\u0628\u0631 "
                                               u"\u0627\u0632 \u062c\u0644\u0633\u0647")
                                        << QStringLiteral("Kick out");
        // The expected Persian text ends in a space, which QCOMPARE counts. It equals the start of
        // KICK_OUT_TITLE, which goes on with two more words; in English both getters give the same
        // text.
        QTest::newRow("KICK_OUT") << &IAttendanceLanguage::KICK_OUT
                                  << QStringLiteral(u"\u0627\u062e\u0631\u0627\u062c \u06a9\u0627\u0631\u0628\u0631 ")
                                  << QStringLiteral("Kick out");
        QTest::newRow("BLOCK_USER")
            << &IAttendanceLanguage::BLOCK_USER
            << QStringLiteral(u"\u0645\u0633\u062f\u0648\u062f \u06a9\u0631\u062f\u0646 \u06a9\u0627\u0631\u0628\u0631")
            << QStringLiteral("Block User");
        QTest::newRow("USER_SETTING_TITLE")
            << &IAttendanceLanguage::USER_SETTING_TITLE
            << QStringLiteral(u"\u062a\u0646\u0638\u064a\u0645\u0627\u062a \u06a9\u0627\u0631\u0628\u0631")
            << QStringLiteral("User Settings");
        QTest::newRow("SETTINGS") << &IAttendanceLanguage::SETTINGS
                                  << QStringLiteral(u"\u062a\u0646\u0638\u064a\u0645\u0627\u062a")
                                  << QStringLiteral("Setting");
        QTest::newRow("ATTENDEES") << &IAttendanceLanguage::ATTENDEES
                                   << QStringLiteral(u"\u062d\u0627\u0636\u0631\u064a\u0646")
                                   << QStringLiteral("Online Users");
        QTest::newRow("PERSONS") << &IAttendanceLanguage::PERSONS << QStringLiteral(u"\u0646\u0641\u0631")
                                 << QStringLiteral("");
        QTest::newRow("SETTINGS_AND_PERMISSIONS")
            << &IAttendanceLanguage::SETTINGS_AND_PERMISSIONS
            << QStringLiteral(u"\u062a\u0646\u0638\u064a\u0645\u0627\u062a \u0648 \u062f\u0633\u062a\u0631\u0633\u064a "
                              u"\u0647\u0627")
            << QStringLiteral("Permissions");
        QTest::newRow("PUBLISHERS")
            << &IAttendanceLanguage::PUBLISHERS
            << QStringLiteral(u"\u06a9\u0627\u0631\u0628\u0631\u0627\u0646 \u0631\u0648\u06cc \u062e\u0637")
            << QStringLiteral("Publishing Users");
    }
    void texts()
    {
        QFETCH(Text, text);
        QFETCH(QString, persian);
        QFETCH(QString, english);
        // The pointer names the interface's getter, but the call is dispatched on the object, so
        // one pointer reads the Persian text here and the English one on the next line.
        QCOMPARE((m_fa.*text)(), persian);
        QCOMPARE((m_en.*text)(), english);
    }

    // SHARE_YOUR_STATUS is kept out of texts_data() because its result depends on the runtime text
    // as well as on the language.
    void shareYourStatusIsShortOnPhones_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("persian");
        QTest::addColumn<QString>("english");
        QTest::newRow("desktop") << QString()
                                 << QStringLiteral(u"\u0648\u0636\u0639\u064a\u062a \u062e\u0648\u062f \u0631\u0627 "
                                                   u"\u0628\u0647 \u0627\u0634\u062a\u0631\u0627\u06a9 "
                                                   u"\u0628\u06af\u0630\u0627\u0631\u064a\u062f")
                                 << QStringLiteral("Share your status");
        // Besides being shorter, the Persian phone text spells its yeh as U+06CC where the desktop
        // sentence has U+064A in the same word, so neither can be cut out of the other.
        QTest::newRow("android") << QStringLiteral("AND 13") << QStringLiteral(u"\u0648\u0636\u0639\u06cc\u062a")
                                 << QStringLiteral("Status");
        QTest::newRow("ios") << QStringLiteral("IOS 17") << QStringLiteral(u"\u0648\u0636\u0639\u06cc\u062a")
                             << QStringLiteral("Status");
    }
    void shareYourStatusIsShortOnPhones()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, persian);
        QFETCH(QString, english);
        // The two language objects were built long before this line, so the comparisons below also
        // show that the getter looks at the runtime text when it is called and not when the object
        // is constructed.
        RuntimeInfo::setVersionText(runtime);
        QCOMPARE(m_fa.SHARE_YOUR_STATUS(), persian);
        QCOMPARE(m_en.SHARE_YOUR_STATUS(), english);
        // The chooser's caption of "no status" is copied when the table is filled.
        fillTable();
        // Code 8 has different captions in its two places: the chooser invites the user to share a
        // status, the list caption offers to remove one. statusTable() expects equal captions,
        // which is why 8 has no row there.
        QCOMPARE(UserOzoStatus::getStatusByCode(8)->menuCaption(), persian);
        QCOMPARE(UserOzoStatus::getStatusByCode(8)->listCaption(), m_fa.REMOVE_STATUS());
    }

    // The menu priority follows the code in each row, but the list priority does not: raise hand
    // (code 3) has 1, bad audio (4) has 2, disagree (2) has 3 and agree (1) has 4. From code 5 up
    // the two agree again. A change to one order must therefore leave the other alone.
    void statusTable_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("menuPriority");
        QTest::addColumn<int>("listPriority");
        QTest::addColumn<Text>("caption");
        QTest::addColumn<Icon>("icon");
        QTest::newRow("agree") << 1 << 1 << 4 << Text(&IAttendanceLanguage::AGREE)
                               << Icon(&IAttendanceAssets::AGREE_ICON);
        QTest::newRow("disagree") << 2 << 2 << 3 << Text(&IAttendanceLanguage::DISAGREE)
                                  << Icon(&IAttendanceAssets::DISAGREE_ICON);
        QTest::newRow("raise hand") << 3 << 3 << 1 << Text(&IAttendanceLanguage::RAISE_HAND)
                                    << Icon(&IAttendanceAssets::RAISE_HAND_ICON);
        QTest::newRow("bad audio") << 4 << 4 << 2 << Text(&IAttendanceLanguage::BAD_VOICE)
                                   << Icon(&IAttendanceAssets::BAD_VOICE_ICON);
        QTest::newRow("applause") << 5 << 5 << 5 << Text(&IAttendanceLanguage::APPLAUSE)
                                  << Icon(&IAttendanceAssets::APPLAUSE_ICON);
        QTest::newRow("happy") << 6 << 6 << 6 << Text(&IAttendanceLanguage::HAPPY)
                               << Icon(&IAttendanceAssets::HAPPY_ICON);
        QTest::newRow("sad") << 7 << 7 << 7 << Text(&IAttendanceLanguage::SAD) << Icon(&IAttendanceAssets::SAD_ICON);
        QTest::newRow("invisible") << 0 << 0 << 0 << Text(&IAttendanceLanguage::INVISIBLE)
                                   << Icon(&IAttendanceAssets::INVISIBLE_ICON);
        // The hidden status has neither caption nor picture. Text() and Icon() are null member
        // pointers, which statusTable() turns into an empty QString and an empty QUrl.
        QTest::newRow("hidden") << -1 << -1 << -1 << Text() << Icon();
    }
    void statusTable()
    {
        QFETCH(int, code);
        QFETCH(int, menuPriority);
        QFETCH(int, listPriority);
        QFETCH(Text, caption);
        QFETCH(Icon, icon);
        fillTable();
        const UserOzoStatus *s = UserOzoStatus::getStatusByCode(code);
        // Has to come before the reads below: an unknown code gives null, and QVERIFY leaves the
        // test function before the pointer is used.
        QVERIFY(s);
        QCOMPARE(s->code(), code);
        QCOMPARE(s->menuPriority(), menuPriority);
        QCOMPARE(s->listPriority(), listPriority);
        // Calling through a null member pointer is undefined, so it is tested first. The row of
        // code -1 takes the right-hand branch and expects an empty caption.
        QCOMPARE(s->listCaption(), caption ? (m_fa.*caption)() : QString());
        QCOMPARE(s->menuCaption(), caption ? (m_fa.*caption)() : QString());
        QCOMPARE(s->icon(), icon ? (m_assets.*icon)() : QUrl());
    }

    // Valid codes run from -1 to 8. The test asks for the first number on either side, 9 and -2,
    // and expects null rather than some default status.
    void unknownCodesHaveNoStatus()
    {
        fillTable();
        QVERIFY(!UserOzoStatus::getStatusByCode(9));
        QVERIFY(!UserOzoStatus::getStatusByCode(-2));
        QCOMPARE(UserOzoStatus::getStatusByCode(8)->icon(), m_assets.EMPTY_ICON());
    }

    void chooserListByRole_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QList<int>>("codes");
        // The codes in the order the chooser must show them. QCOMPARE on lists checks positions
        // too, so a right set in a wrong order fails.
        const QList<int> eight{1, 2, 3, 4, 5, 6, 7, 8};
        // An administrator gets invisible (0) in front of the other eight, nine entries in all: 0,
        // 1, 2 and so on up to 8. Hidden (-1) is offered to none of the four roles.
        QTest::newRow("administrator") << int(UserRole::ADMIN) << (QList<int>{0} + eight);
        QTest::newRow("teacher") << int(UserRole::TEACHER) << eight;
        QTest::newRow("student") << int(UserRole::STUDENT) << eight;
        QTest::newRow("super-user") << int(UserRole::SUPERUSER) << eight;
    }
    void chooserListByRole()
    {
        QFETCH(int, role);
        QFETCH(QList<int>, codes);
        fillTable();
        // statusList() takes no argument, so the role has to reach it through the current user. It
        // is set before the user is handed over.
        m_user.setRole(role);
        GlobalModel::getInstance()->setCurrentUser(&m_user);
        QList<int> got;
        for (const UserOzoStatus *s : UserOzoStatus::statusList())
            got << s->code();
        QCOMPARE(got, codes);
    }

    // Yields 40 rows: ten icons of the assets object, then 5 roles times 3 genders times 2 sizes
    // for the participants.
    void everyPictureLoads_data()
    {
        QTest::addColumn<QUrl>("url");
        for (Icon icon :
             {&IAttendanceAssets::AGREE_ICON, &IAttendanceAssets::DISAGREE_ICON, &IAttendanceAssets::RAISE_HAND_ICON,
              &IAttendanceAssets::BAD_VOICE_ICON, &IAttendanceAssets::HAPPY_ICON, &IAttendanceAssets::SAD_ICON,
              &IAttendanceAssets::APPLAUSE_ICON, &IAttendanceAssets::INVISIBLE_ICON, &IAttendanceAssets::EMPTY_ICON,
              &IAttendanceAssets::SETTINGS_ICON}) {
            const QUrl url = (m_assets.*icon)();
            // The file name serves as the row's name, so a failure report says at once which
            // picture is at fault.
            QTest::newRow(qPrintable(url.fileName())) << url;
        }
        // The participants' pictures, the same for every role and gender.
        for (int role : {0, 1, 2, 3, 4}) {
            for (int gender : {0, 1, 2}) {
                // A fresh user for each pair, so nothing carries over from the last one. The row
                // stores the address itself and does not need the user afterwards.
                User u;
                u.setRole(role);
                u.setGender(gender);
                QTest::addRow("user24 role %d gender %d", role, gender) << u.smallIcon();
                QTest::addRow("user128 role %d gender %d", role, gender) << u.largeIcon();
            }
        }
    }
    void everyPictureLoads()
    {
        QFETCH(QUrl, url);
        // Checked first because the conversion below makes sense for resource addresses only.
        QCOMPARE(url.scheme(), QStringLiteral("qrc"));
        // QFile and QImage do not read qrc addresses, they want the colon form: qrc:/a/b.png has
        // the path /a/b.png and becomes :/a/b.png.
        const QString path = QLatin1Char(':') + url.path();
        // Asked apart from decoding, so that a file left out of the resources can be told from one
        // that is there but cannot be read as an image.
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QImage image(path);
        // QImage reports a failed load by being null, not by an error. That also covers a format
        // for which the test has no image plugin.
        QVERIFY2(!image.isNull(), qPrintable(path));
        QVERIFY(image.width() > 0 && image.height() > 0);
    }

    void userPicturesHaveTheirSizes()
    {
        // An image that fails to load has the size 0 x 0, so this one comparison catches a lost
        // picture as well as one of the wrong size.
        QCOMPARE(QImage(QLatin1Char(':') + UserAssets::getInstance()->USER24.path()).size(), QSize(24, 24));
        QCOMPARE(QImage(QLatin1Char(':') + UserAssets::getInstance()->USER128.path()).size(), QSize(128, 128));
        // cleanup() does not release the UserAssets instance, so it is done here.
        UserAssets::releaseInstance();
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included at the end,
// where the class is already complete.
QTEST_MAIN(tst_AttendanceTexts)
#include "tst_AttendanceTexts.moc"
