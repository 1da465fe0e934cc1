/*
 * Checks the chooser's decisions without a server: which listed records are kept, which picked
 * files are accepted, and which tab a document is written to. The filter is called directly; the
 * window tests use a fake dialog and a scheduler that stands still until the test advances it, so
 * deferred work runs at a known point. What the chooser passes on is read from a recording
 * requester, or from the fake presenter's keys when the real requester is used. The start
 * parameters and version text are global, so cleanup puts them back after each test.
 */
#include "support/FakeFileChooser.h"
#include "support/FakePresenterContent.h"

#include "core/alert/Alert.h"
#include "core/model/GlobalModel.h"
#include "core/platform/RuntimeInfo.h"
#include "core/vo/File.h"
#include "live/dataaccess/command/GetFileListCommand.h"
#include "live/dataaccess/hooks/ContentHooks.h"
#include "live/dataaccess/model/ContentFileList.h"
#include "live/dataaccess/model/FileSelect.h"
#include "live/dataaccess/model/IFileRequester.h"
#include "live/dataaccess/model/SimpleContentFileRequester.h"
#include "playback/model/PlaybackModel.h"
#include "protocol/amf/AmfTypes.h"
#include "support/FakeScheduler.h"

#include <QtTest>
#include <memory>

namespace {

// Notes each choice with a prefix for the way it came, so one comparison covers both the method
// called and its argument. The tests keep it on the stack, so it must outlive the window that
// points to it.
class RecordingRequester : public IFileRequester
{
public:
    QStringList chosen;
    void existingFileSelected(File *file) override { chosen << QStringLiteral("stored:") + file->name(); }
    void fileUploadSelected(const QString &localFile) override { chosen << QStringLiteral("upload:") + localFile; }
};

QStringList names(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// Builds a record in the form the protocol decoder delivers, before it becomes a File. Only the
// name and the folder flag are filled in.
QVariant record(const QString &name, bool folder = false)
{
    ozo::amf::TypedObject file;
    file.alias = QStringLiteral("File");
    file.fields = {{QStringLiteral("name"), name}, {QStringLiteral("isDirectory"), folder}};
    return QVariant::fromValue(file);
}

} // namespace

/// The content chooser without a window: the listing's filter, the computer's dialog filter, and
/// on phones the device's chooser with its fixed acceptance list.
class tst_FileSelect : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    FakeFileChooser m_chooser;
    QStringList m_alerts;

private Q_SLOTS:
    void init()
    {
        GlobalModel::setInitParams(
            {{QStringLiteral("mode"), QStringLiteral("live")}, {QStringLiteral("platform"), QStringLiteral("web")}});
        m_scheduler = std::make_unique<FakeScheduler>();
        INativeFileChooser::install(&m_chooser);
        // The chooser outlives the single test, and the dialog test compares the complete pattern
        // list.
        m_chooser.patterns.clear();
        m_alerts.clear();
        Alert::setPresenter([this](Alert *box) {
            m_alerts << box->message();
            box->remove();
        });
    }
    void cleanup()
    {
        Alert::setPresenter({});
        INativeFileChooser::install(nullptr);
        // The phone test changes this text; left in place, it would open the later windows in
        // their mobile state.
        RuntimeInfo::setVersionText(RuntimeInfo::defaultVersionText());
        ContentFileList::releaseInstance();
        GlobalModel::releaseInstance();
        PlaybackModel::releaseInstance();
        m_scheduler.reset();
    }

    void listingFilter_data()
    {
        QTest::addColumn<QVariantList>("records");
        // A QVariant, so that an invalid value can stand for no list at all, which is different
        // from an empty list.
        QTest::addColumn<QVariant>("extensions");
        QTest::addColumn<QStringList>("kept");
        const QVariantList mixed{record(QStringLiteral("a.pdf")),       record(QStringLiteral("Lecture.PDF")),
                                 record(QStringLiteral("report")),      record(QStringLiteral("old.pdf"), true),
                                 record(QStringLiteral("slides.pptx")), record(QStringLiteral("photos"), true)};
        QTest::newRow("no list keeps everything")
            << mixed << QVariant() << names({"a.pdf", "Lecture.PDF", "report", "old.pdf", "slides.pptx", "photos"});
        // Lecture.PDF falls out for its capitals, report and photos for matching neither entry.
        // The folder old.pdf stays, as folders are judged by their names too.
        QTest::newRow("exact, case-sensitive")
            << mixed << QVariant(names({"pdf", "pptx"})) << names({"a.pdf", "old.pdf", "slides.pptx"});
        // With no dot to cut at, the whole name is compared, so report matches the entry report.
        QTest::newRow("a name without a dot is its own extension")
            << mixed << QVariant(names({"report"})) << names({"report"});
        // A record is added once for every entry it matches: one file and two equal entries give
        // two rows.
        QTest::newRow("a repeated entry repeats the row")
            << QVariantList{record(QStringLiteral("a.pdf"))} << QVariant(names({"pdf", "pdf"}))
            << names({"a.pdf", "a.pdf"});
        QTest::newRow("records that are not files are skipped")
            << QVariantList{QVariant(5), record(QStringLiteral("a.pdf"))} << QVariant() << names({"a.pdf"});
    }
    void listingFilter()
    {
        QFETCH(QVariantList, records);
        QFETCH(QVariant, extensions);
        QFETCH(QStringList, kept);
        const std::optional<QStringList> list =
            extensions.isValid() ? std::optional<QStringList>(extensions.toStringList()) : std::nullopt;
        // The caller owns the File objects returned.
        const QList<File *> files = GetFileListCommand::filter(records, list);
        QStringList names;
        for (File *f : files)
            names << f->name();
        // Deleted before the comparison, because a failing QCOMPARE leaves the function at once
        // and would leak them.
        qDeleteAll(files);
        QCOMPARE(names, kept);
    }

    void theComputerDialogFiltersByTheOpenersList()
    {
        RecordingRequester requester;
        FileSelect *select =
            FileSelect::open({QStringLiteral("pdf"), QStringLiteral("ppt")}, QStringLiteral("Docs"), &requester);
        QCOMPARE(select->viewState(), QStringLiteral("desktop"));
        // Cancelled: the window stays open.
        m_chooser.answer.clear();
        // An empty answer is how the fake dialog reports that the user cancelled.
        select->uploadFromComputer();
        // The dialog's work is deferred, so nothing has happened until the scheduler moves on.
        m_scheduler->advance(1);
        QVERIFY(select->isOpen());
        // Compared before the second upload, which adds another entry to the list.
        QCOMPARE(m_chooser.patterns, QStringList{QStringLiteral("*.pdf;*.ppt")});
        m_chooser.answer = QStringLiteral("/home/t/a.pdf");
        select->uploadFromComputer();
        m_scheduler->advance(1);
        QCOMPARE(requester.chosen, QStringList{QStringLiteral("upload:/home/t/a.pdf")});
        QVERIFY(!select->isOpen());
    }

    void aPhoneAcceptsItsOwnListWhateverTheFilter_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("pdf") << "/sdcard/a.pdf" << true;
        // The opener asks for pdf only, yet this is taken: on a phone the fixed list decides.
        QTest::newRow("xlsx, outside the opener's filter") << "/sdcard/sheet.xlsx" << true;
        // The extension is compared with its case, as in the listing.
        QTest::newRow("upper-case extension") << "/sdcard/Lecture.PDF" << false;
        QTest::newRow("a picture") << "/sdcard/photo.jpg" << false;
    }
    void aPhoneAcceptsItsOwnListWhateverTheFilter()
    {
        QFETCH(QString, picked);
        QFETCH(bool, accepted);
        // Set before the window is opened, so that it comes up in its mobile state.
        RuntimeInfo::setVersionText(QStringLiteral("AND 13"));
        RecordingRequester requester;
        FileSelect *select = FileSelect::open({QStringLiteral("pdf")}, QStringLiteral("Docs"), &requester);
        QCOMPARE(select->viewState(), QStringLiteral("mobile"));
        m_chooser.answer = picked;
        select->uploadFromDevice();
        m_scheduler->advance(1);
        // The window closes for a refused file too, unlike on the desktop after a cancel.
        QVERIFY(!select->isOpen());
        QCOMPARE(requester.chosen, accepted ? QStringList{QStringLiteral("upload:") + picked} : QStringList());
        // The message says in Persian that the file is not supported. The escape is an invisible
        // non-joiner within the last word, and without it the texts would not be equal.
        QCOMPARE(m_alerts, accepted ? QStringList() : QStringList{QStringLiteral("فایل پشتیبانی نمی\u200Cشود")});
    }

    void choosingWithoutASelectionKeepsTheWindow()
    {
        RecordingRequester requester;
        FileSelect *select = FileSelect::open({QStringLiteral("pdf")}, QStringLiteral("Docs"), &requester);
        // The row is -1 when nothing is selected in the list.
        select->choose(-1);
        QCOMPARE(m_alerts, QStringList{QStringLiteral("No File Selected")});
        QVERIFY(select->isOpen());
        select->cancel();
        QVERIFY(!select->isOpen());
        QVERIFY(requester.chosen.isEmpty());
    }

    // The share panel binds the requester to the placeholder its chooser was opened for: the
    // document goes there, not on the tab that is current when the choice comes, and nowhere
    // when that placeholder was closed or filled meanwhile.
    void aBoundRequesterFillsOnlyItsOpenPlaceholder_data()
    {
        QTest::addColumn<bool>("closedMeanwhile");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("placeholder still open") << false << QStringList{QStringLiteral("panel_bg#2=simple*notes.pdf")};
        QTest::newRow("placeholder closed") << true << QStringList();
    }
    void aBoundRequesterFillsOnlyItsOpenPlaceholder()
    {
        QFETCH(bool, closedMeanwhile);
        QFETCH(QStringList, written);
        FakePresenterContent presenter;
        // Both placeholders are open, so writing to the current tab 3 would succeed and show up as
        // a wrong key.
        presenter.placeholders = {2, 3};
        presenter.currentTab = 2;
        ContentHooks::setPresenter(&presenter);
        auto *requester = new SimpleContentFileRequester;
        requester->setTargetTab(2);
        // Shows at the end whether the requester has been deleted along the way.
        QPointer<ContentFileRequester> alive(requester);
        // The user opened another tab while the chooser was open.
        presenter.currentTab = 3;
        if (closedMeanwhile)
            presenter.placeholders.remove(2);
        File record;
        record.setName(QStringLiteral("notes.pdf"));
        // With the placeholder open the requester goes on to ask for availability, which nobody
        // handles here, and a warning follows. An expected message that does not come fails the
        // test, so it is announced for this case only.
        if (!closedMeanwhile)
            QTest::ignoreMessage(QtWarningMsg, "nothing checks the availability of content");
        requester->existingFileSelected(&record);
        m_scheduler->advance(0);
        QCOMPARE(presenter.keys, written);
        // The requester is attached to board 2 when it has written there, and to none when the
        // placeholder was gone.
        QCOMPARE(requester->model(), closedMeanwhile ? nullptr : presenter.board(2));
        QVERIFY(presenter.placeholders.contains(3));
        // Cleared while the presenter still exists, since it is a local of this function.
        ContentHooks::setPresenter(nullptr);
        // A requester with a parent is deleted by that parent. Only one that was never attached is
        // left for the test to delete.
        if (alive && !alive->parent())
            delete requester;
    }
};

QTEST_MAIN(tst_FileSelect)
#include "tst_FileSelect.moc"
