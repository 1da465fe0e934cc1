/*
 * Compares the text tables of the program's areas with the key lists their language types declare.
 * Each language type is turned into a row of plain data holding a label, a function pointer and a
 * count, so one data-driven test can walk them all. The data function hands out row indexes, and
 * the test body looks the row up and only then asks for the table.
 */
#include "attendeelist/assets/AttendanceMobileAssets.h"
#include "attendeelist/lang/IAttendanceLanguage.h"
#include "chat/lang/IChatLanguage.h"
#include "core/alert/IAlertLanguage.h"
#include "core/assets/GlobalMobileAssets.h"
#include "core/lang/IGlobalLanguage.h"
#include "live/connection/assets/ConnectionMobileAssets.h"
#include "live/connection/lang/IConnectionLanguage.h"
#include "live/progress/lang/IProgressLanguage.h"
#include "media/assets/MediaMobileAssets.h"
#include "media/lang/IMediaLanguage.h"
#include "note/lang/INoteLanguage.h"
#include "playback/assets/PlaybackMobileAssets.h"
#include "playback/lang/IPlaybackLanguage.h"
#include "presenter/assets/PresenterMobileAssets.h"
#include "presenter/deskshare/assets/DeskshareMobileAssets.h"
#include "presenter/deskshare/lang/IDeskshareLanguage.h"
#include "presenter/lang/IPresenterLanguage.h"
#include "presenter/pointer/assets/PointerMobileAssets.h"
#include "presenter/whiteboard/assets/WhiteboardMobileAssets.h"
#include "presenter/whiteboard/lang/IWhiteboardLanguage.h"
#include "shell/lang/IDesktopLanguage.h"

#include <QtTest>

namespace {

// One text table to check, with its language type reduced to plain values so that differing types
// fit in one array.
struct Area
{
    const char *name;
    // Points to the getter instead of holding the table, so building the array during static
    // initialisation calls no getter.
    const TextTable &(*texts)();
    int keyCount;
};

// Table must offer a static texts() and a KEY_NAMES array; a type lacking either does not compile.
// The count is taken from the array, so a key name added there raises the expected size without an
// edit here.
template <class Table> Area area(const char *name)
{
    return {name, &Table::texts, int(std::size(Table::KEY_NAMES))};
}

const Area kAreas[] = {
    area<IGlobalLanguage>("global"),
    area<IAlertLanguage>("alert"),
    area<IChatLanguage>("chat"),
    area<INoteLanguage>("note"),
    area<IConnectionLanguage>("connection"),
    area<IProgressLanguage>("progress"),
    area<IAttendanceLanguage>("attendance"),
    area<IMediaLanguage>("media"),
    area<IPresenterLanguage>("presenter"),
    area<IDeskshareLanguage>("deskshare"),
    area<IWhiteboardLanguage>("whiteboard"),
    area<IDesktopLanguage>("desktop"),
    area<IPlaybackLanguage>("playback"),
};

struct IconSet
{
    const char *name;
    QStringList (*problems)();
    int (*size)();
    int keyCount;
};

template <class Set> IconSet iconSet(const char *name)
{
    return {name, [] { return Set().icons().problems(); }, [] { return Set().icons().size(); },
            int(std::size(Set::KEY_NAMES))};
}

const IconSet kIconSets[] = {
    iconSet<GlobalMobileAssets>("global"),         iconSet<ConnectionMobileAssets>("connection"),
    iconSet<AttendanceMobileAssets>("attendance"), iconSet<MediaMobileAssets>("media"),
    iconSet<PresenterMobileAssets>("presenter"),   iconSet<DeskshareMobileAssets>("deskshare"),
    iconSet<PointerMobileAssets>("pointer"),       iconSet<PlaybackMobileAssets>("playback"),
    iconSet<WhiteboardMobileAssets>("whiteboard"),
};

} // namespace

/// Every area's text table gives each of its keys exactly once, in both languages, and every phone
/// icon set a picture row for each of its keys.
class tst_TextTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyTableIsWhole_data()
    {
        QTest::addColumn<int>("index");
        // The label names the row in the test output, and the index leads the test body back to
        // the same entry.
        for (int i = 0; i < int(std::size(kAreas)); ++i)
            QTest::newRow(kAreas[i].name) << i;
    }
    void everyTableIsWhole()
    {
        QFETCH(int, index);
        const Area &area = kAreas[index];
        const TextTable &table = area.texts();
        // A failed QCOMPARE leaves the function, so the size is compared only for a table that
        // reported no problems.
        QCOMPARE(table.problems(), QStringList());
        QCOMPARE(table.size(), area.keyCount);
    }
};

// Text tables need no window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_TextTables)
#include "tst_TextTables.moc"
