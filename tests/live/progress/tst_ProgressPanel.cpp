/*
 * Shows the QML progress panel in a real Qt Quick window and checks its state, texts and bars
 * while a progress model is assigned, changed, replaced and removed. Reports are fed straight into
 * the models with setProgressString, so no connection is set up and the fake scheduler is never
 * advanced. The last test opens the content chooser in the same window and follows a choice from
 * the list to the requester. Items are looked up by objectName, so the names in the QML belong to
 * what these tests rely on.
 */
#include "core/alert/Alert.h"
#include "core/model/GlobalModel.h"
#include "core/vo/ClassSession.h"
#include "core/vo/File.h"
#include "live/dataaccess/model/ContentFileList.h"
#include "live/dataaccess/model/FileSelect.h"
#include "live/dataaccess/model/IFileRequester.h"
#include "live/progress/model/ContentProgressModel.h"
#include "playback/model/PlaybackModel.h"
#include "support/FakeScheduler.h"
#include "support/ShellQmlFixture.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <memory>

// Statically linked QML plugins have to be imported explicitly, otherwise "import Ozo.Live" in the
// test's QML would not resolve.
Q_IMPORT_QML_PLUGIN(Ozo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Ozo_LivePlugin)

namespace {

// Notes which callback ran by a prefix: "stored:" for a file already in the list and "upload:" for
// a local one. A single list thus checks the kind of choice, its name and how often it was made.
class RecordingRequester : public IFileRequester
{
public:
    QStringList chosen;
    void existingFileSelected(File *file) override { chosen << QStringLiteral("stored:") + file->name(); }
    void fileUploadSelected(const QString &localFile) override { chosen << QStringLiteral("upload:") + localFile; }
};

} // namespace

/// The progress panel's states and texts for its model, and the content chooser's window, in
/// Qt Quick, with screenshots of both in Persian.
class tst_ProgressPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    // Owns the engine and the window; the panel lives inside it.
    std::unique_ptr<QQuickView> m_view;
    ClassSession *m_session = nullptr;
    // Messages of the alerts raised during a test, filled by the presenter that init installs.
    QStringList m_alerts;

    // Looked up anew on each call, and like the helpers below it does not check for null, so a
    // renamed item crashes the test instead of failing it.
    QQuickItem *panel() const { return findItem(m_view->rootObject(), QStringLiteral("panel")); }
    QString text(const QString &name) const { return findItem(panel(), name)->property("text").toString(); }
    bool shown(const QString &name) const { return findItem(panel(), name)->isVisible(); }
    double bar(const QString &name, const char *what) const
    {
        return findItem(panel(), name)->property(what).toDouble();
    }
    // A name that is not a declared property makes setProperty return false and fails the check.
    // QVERIFY returns only from this helper, so the calling test goes on after such a failure.
    // Passing nullptr takes the model away.
    void setModel(ProgressModel *model) { QVERIFY(panel()->setProperty("model", QVariant::fromValue(model))); }

private Q_SLOTS:
    void init()
    {
        GlobalModel::setInitParams(
            {{QStringLiteral("mode"), QStringLiteral("live")}, {QStringLiteral("platform"), QStringLiteral("web")}});
        m_scheduler = std::make_unique<FakeScheduler>();
        m_session = new ClassSession;
        m_session->setCourseCode(QStringLiteral("PHY101"));
        m_session->setGroupNo(1);
        m_session->setDatetime(QStringLiteral("D"));
        m_session->setRepositoryPath(QStringLiteral("/classes/PHY101_1"));
        GlobalModel::getInstance()->setSession(m_session);
        m_view = std::make_unique<QQuickView>();
        // Has to be set before the component below is compiled, as its imports are resolved
        // through this path.
        m_view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->setColor(Qt::white);
        QQmlComponent component(m_view->engine());
        // The panel is wrapped in a plain item, so it is found as a child by its objectName and
        // fills the 640 × 440 window.
        component.setData("import QtQuick\nimport Ozo.Live\nItem { width: 640; height: 440\n"
                          "  ProgressPanel { objectName: \"panel\"; anchors.fill: parent } }",
                          QUrl(QStringLiteral("qrc:/tst_ProgressPanel.qml")));
        auto *root = qobject_cast<QQuickItem *>(component.create());
        // Prints the QML errors when the component cannot be created; a failure here also keeps
        // the test function from running.
        QVERIFY2(root, qPrintable(component.errorString()));
        m_view->setContent(QUrl(), nullptr, root);
        m_view->resize(640, 440);
        m_view->show();
        // The screenshots and the simulated mouse need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        m_alerts.clear();
        // Records each alert and closes it at once, so that no box stays open over the panel or
        // blocks a test.
        Alert::setPresenter([this](Alert *box) {
            m_alerts << box->message();
            box->remove();
        });
    }
    void cleanup()
    {
        // The presenter captures this object, so it is taken out before anything else is torn
        // down.
        Alert::setPresenter({});
        // The view goes before the models, so that the panel's bindings never see a model that has
        // been released.
        m_view.reset();
        ContentProgressModel::releaseAll();
        ContentFileList::releaseInstance();
        GlobalModel::releaseInstance();
        PlaybackModel::releaseInstance();
        // Deleted only after GlobalModel, which was given this pointer, has been released.
        delete m_session;
        m_session = nullptr;
        m_scheduler.reset();
    }

    void withoutAModelItAsksToWait()
    {
        // No model has been set here: the panel has to be complete on its own, with a waiting text
        // and an empty bar.
        QCOMPARE(panel()->state(), QStringLiteral("single"));
        QCOMPARE(text(QStringLiteral("progressLbl1")), QStringLiteral("لطفا صبر کنید"));
        QCOMPARE(bar(QStringLiteral("progress1"), "value"), 0.0);
        QVERIFY(!shown(QStringLiteral("progressLbl2")));
        QVERIFY(!shown(QStringLiteral("progress2")));
    }

    void aSimpleConversionShowsOnePair()
    {
        auto *model = ContentProgressModel::getProgressModelByConvertMode(QStringLiteral("درس اول.pdf"),
                                                                          QStringLiteral("simple"));
        setModel(model);
        QCOMPARE(panel()->state(), QStringLiteral("single"));
        // A model without reports has no text yet.
        QCOMPARE(text(QStringLiteral("progressLbl1")), QString());
        // Texts and values follow the model at once through the bindings, so they can be compared
        // without waiting.
        model->setProgressString(QStringLiteral("uploading#30/100"));
        QCOMPARE(text(QStringLiteral("progressLbl1")), QStringLiteral("در حال ارسال فایل درس اول.pdf"));
        QCOMPARE(bar(QStringLiteral("progress1"), "value"), 30.0);
        QCOMPARE(bar(QStringLiteral("progress1"), "maximum"), 100.0);
        // 30 of 100 has to fill 0.3 of the track. The width is polled because it may settle later
        // than the value.
        QTRY_COMPARE(findItem(panel(), QStringLiteral("bar"))->width(),
                     findItem(panel(), QStringLiteral("track"))->width() * 0.3);
        QVERIFY(!shown(QStringLiteral("progressLbl2")));
        saveArtifact(m_view.get(), QStringLiteral("progress_panel_uploading_fa.png"));
        model->setProgressString(QStringLiteral("converting_to_swf#2/5"));
        QCOMPARE(text(QStringLiteral("progressLbl1")),
                 QStringLiteral("در حال تبدیل فایل درس اول.pdf\nبه فلش، صفحه ۲ از ۵"));
        saveArtifact(m_view.get(), QStringLiteral("progress_panel_converting_fa.png"));
        model->setProgressString(QStringLiteral("error#0/0"));
        saveArtifact(m_view.get(), QStringLiteral("progress_panel_error_fa.png"));
    }

    void anAnimatedConversionShowsTwoPairs()
    {
        auto *model = ContentProgressModel::getProgressModelByConvertMode(QStringLiteral("slides.pptx"),
                                                                          QStringLiteral("animated"));
        // Reported before the panel gets the model, so this also checks that values already
        // present are picked up on assignment.
        model->setProgressString(QStringLiteral("converting_to_swf#3/10#5/40"));
        setModel(model);
        QCOMPARE(panel()->state(), QStringLiteral("dual"));
        QVERIFY(shown(QStringLiteral("progressLbl2")));
        QVERIFY(shown(QStringLiteral("progress2")));
        QCOMPARE(text(QStringLiteral("progressLbl2")), QStringLiteral("شکل ۵ از ۴۰"));
        QCOMPARE(bar(QStringLiteral("progress2"), "value"), 5.0);
        QCOMPARE(bar(QStringLiteral("progress2"), "maximum"), 40.0);
        saveArtifact(m_view.get(), QStringLiteral("progress_panel_dual_fa.png"));
        // Back to a simple model: one pair again.
        setModel(
            ContentProgressModel::getProgressModelByConvertMode(QStringLiteral("a.pdf"), QStringLiteral("simple")));
        QCOMPARE(panel()->state(), QStringLiteral("single"));
    }

    void aReplacedModelNoLongerChangesThePanel()
    {
        auto *first =
            ContentProgressModel::getProgressModelByConvertMode(QStringLiteral("a.pdf"), QStringLiteral("simple"));
        auto *second =
            ContentProgressModel::getProgressModelByConvertMode(QStringLiteral("b.pdf"), QStringLiteral("simple"));
        setModel(first);
        setModel(second);
        second->setProgressString(QStringLiteral("waiting#0/0"));
        // The replaced model reports last: were the panel still following it, its "not supported"
        // text would overwrite the waiting text checked next.
        first->setProgressString(QStringLiteral("not_supported#0/0"));
        QCOMPARE(text(QStringLiteral("progressLbl1")), QStringLiteral("انتظار در صف"));
        // Removing the model brings back the same text and the empty bar that the panel shows
        // before it ever had one.
        setModel(nullptr);
        QCOMPARE(text(QStringLiteral("progressLbl1")), QStringLiteral("لطفا صبر کنید"));
        QCOMPARE(bar(QStringLiteral("progress1"), "value"), 0.0);
    }

    void theChooserListsAndHandsOverTheChoice()
    {
        QList<File *> files;
        for (const QString &name :
             {QStringLiteral("جلسه اول.pdf"), QStringLiteral("Lecture 2.pptx"), QStringLiteral("notes.docx")}) {
            auto *f = new File;
            f->setName(name);
            f->setSize(204800);
            files << f;
        }
        // The chooser shows this shared list, so it is filled before the window opens.
        ContentFileList::instance()->setFiles(files);
        RecordingRequester requester;
        FileSelect *select =
            FileSelect::open({QStringLiteral("pdf"), QStringLiteral("pptx"), QStringLiteral("docx")},
                             QStringLiteral("PDF, Word, PowerPoint, Excel"), &requester, m_view->rootObject());
        QVERIFY(select->view());
        // -1 means that no row is selected, which the first click on the choose button depends on.
        QCOMPARE(select->fileIndex(), -1);
        // The search starts at the window's content item, above the test's root, so the chooser is
        // found wherever it is placed in the window.
        auto *window = qobject_cast<QQuickItem *>(m_view->contentItem());
        QQuickItem *list = nullptr;
        QTRY_VERIFY((list = findItem(window, QStringLiteral("contentList"))));
        QTRY_COMPARE(list->property("count").toInt(), 3);
        // Count alone does not mean the rows are drawn; a frame is awaited for the screenshot and
        // for the row lookup below.
        QVERIFY(waitForNextFrame(m_view.get()));
        saveArtifact(m_view.get(), QStringLiteral("file_select_fa.png"));

        // Choosing with no row selected keeps the window open.
        QMetaObject::invokeMethod(findItem(window, QStringLiteral("chooseButton")), "clicked");
        QCOMPARE(m_alerts, QStringList{FileSelect::NO_FILE_SELECTED});
        QVERIFY(select->isOpen());

        // A double click on the second row chooses it.
        QQuickItem *secondRow = nullptr;
        // Rows count from 0, so index 1 is "Lecture 2.pptx". A list view returns null for a row it
        // has not created, hence the check that follows.
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, secondRow), Q_ARG(int, 1));
        QVERIFY(secondRow);
        // The click is sent to the window, so the middle of the row has to be converted from the
        // row's own coordinates to the scene's.
        const QPointF centre = secondRow->mapToScene(QPointF(secondRow->width() / 2, secondRow->height() / 2));
        QTest::mouseDClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        // The "stored:" prefix shows that the choice arrived as an existing file, not as an
        // upload, and exactly once.
        QTRY_COMPARE(requester.chosen, QStringList{QStringLiteral("stored:Lecture 2.pptx")});
        QVERIFY(!select->isOpen());
    }
};

// Unlike a guiless test, this one needs a GUI application, because it opens a QQuickView.
QTEST_MAIN(tst_ProgressPanel)
#include "tst_ProgressPanel.moc"
