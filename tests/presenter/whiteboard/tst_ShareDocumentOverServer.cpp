#include "core/alert/Alert.h"
#include "core/model/GlobalModel.h"
#include "core/platform/INativeFileChooser.h"
#include "core/util/Scheduler.h"
#include "live/dataaccess/model/ContentFileList.h"
#include "live/dataaccess/model/FileSelect.h"
#include "live/progress/model/ContentProgressModel.h"
#include "presenter/control/PresenterControl.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/model/PresenterModuleFactory.h"
#include "presenter/pointer/control/PointerControl.h"
#include "presenter/whiteboard/control/WhiteboardControl.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/page/control/WhiteboardPageControl.h"
#include "support/ClassJoinFixture.h"
#include "support/FakeFileChooser.h"
#include "support/ParticipantProgram.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kWaitMs = 30000;

} // namespace

/// The share panel's document choice on the local class server: the teacher in this process picks
/// a PDF from his computer for a new tab, adds and switches tabs meanwhile, and the document still
/// lands on the tab the chooser was opened for, is converted there, and reaches a student, the
/// quilo program itself, with its slide count.
class tst_ShareDocumentOverServer : public QObject
{
    Q_OBJECT

    ClassJoinFixture m_class;
    QTemporaryDir m_files;

    QString makePdf(const QString &name, int pages)
    {
        const QString path = m_files.filePath(name);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(72);
        QPainter painter(&writer);
        for (int i = 1; i <= pages; ++i) {
            if (i > 1)
                writer.newPage();
            painter.setFont(QFont(QStringLiteral("Sans"), 96));
            painter.drawText(QRect(0, 0, 595, 842), Qt::AlignCenter, QString::number(i));
        }
        painter.end();
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        QVERIFY2(m_class.startServer(), qPrintable(m_class.errorString()));
    }

    void aChosenPdfLandsOnTheTabItWasChosenFor()
    {
        ParticipantProgram student(QStringLiteral(OZO_QUILO_PROGRAM));
        student.start(*m_class.server(), QStringLiteral("student1"),
                      QStringLiteral("ozo.shell.web.info=true;ozo.presenter.whiteboard.info=true"));
        QVERIFY2(student.says("state main", kWaitMs), student.log().constData());

        FakeFileChooser chooser;
        chooser.answer = makePdf(QStringLiteral("Optics.pdf"), 3);
        INativeFileChooser::install(&chooser);
        QStringList alerts;
        Alert::setPresenter([&alerts](Alert *box) {
            alerts << box->message();
            box->remove();
        });
        QVERIFY2(m_class.join(QStringLiteral("teacher"), kWaitMs), qPrintable(m_class.errorString()));
        PresenterControl presenterControl;
        PointerControl pointerControl;
        WhiteboardControl whiteboardControl;
        WhiteboardPageControl pageControl;
        WhiteboardModel::install();
        m_class.startGlobal();
        QTRY_VERIFY_WITH_TIMEOUT(GlobalModel::getInstance()->hasPermission(), kWaitMs);
        PresenterModel *model = PresenterModel::getInstance();
        model->initComponents();
        QTRY_VERIFY_WITH_TIMEOUT(model->connected(), kWaitMs);

        // A new tab; the share panel's document choice opens the content chooser for it.
        model->addPanel();
        QTRY_COMPARE_WITH_TIMEOUT(model->presenterState(), QStringLiteral("init_state"), kWaitMs);
        const int chosenFor = model->currentTabIndex();
        model->share(QStringLiteral("simple"));
        QPointer<FileSelect> select = FileSelect::lastOpened();
        QVERIFY(select);
        QCOMPARE(select->extensionFilter(), (QStringList{u"pdf"_s, u"ppt"_s, u"pptx"_s, u"pps"_s, u"ppsx"_s, u"doc"_s,
                                                         u"docx"_s, u"xls"_s, u"xlsx"_s}));

        // Before the file is picked the teacher adds another tab, which becomes current.
        model->addPanel();
        QTRY_VERIFY_WITH_TIMEOUT(model->currentTabIndex() != chosenFor && model->presenterState() == u"init_state"_s,
                                 kWaitMs);
        const int other = model->currentTabIndex();
        select->uploadFromComputer();
        QTRY_VERIFY(!select || !select->isOpen());
        QCOMPARE(chooser.patterns.value(0),
                 QStringLiteral("*.pdf;*.ppt;*.pptx;*.pps;*.ppsx;*.doc;*.docx;*.xls;*.xlsx"));

        // The tab the chooser was opened for gets the document, though it is not current.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<WhiteboardModel *>(model->getModuleByIndex(chosenFor)), kWaitMs);
        auto *board = qobject_cast<WhiteboardModel *>(model->getModuleByIndex(chosenFor));
        QCOMPARE(board->backgroundFile(), QStringLiteral("Optics.pdf"));
        QCOMPARE(model->currentTabIndex(), other);
        QVERIFY(model->isOpenPlaceholder(other));

        // The tab follows the file's progress once the upload starts; switching tabs from then on,
        // while the file goes up and is converted, moves nothing.
        QTRY_VERIFY_WITH_TIMEOUT(board->progressModel(), kWaitMs);
        auto *progress = qobject_cast<ContentProgressModel *>(board->progressModel());
        QVERIFY(progress);
        model->choosePanel(chosenFor);
        QTRY_COMPARE_WITH_TIMEOUT(model->currentTabIndex(), chosenFor, kWaitMs);
        model->choosePanel(other);
        QTRY_COMPARE_WITH_TIMEOUT(model->currentTabIndex(), other, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(progress->progressString(), QStringLiteral("finished#3/3"), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(board->numOfSlides(), 3.0, kWaitMs);
        QCOMPARE(board->backgroundStatus(), WhiteboardModel::BACKGROUND_FILE_AVAILABLE);
        QVERIFY(model->isOpenPlaceholder(other));
        QVERIFY(!model->hasFileReady(other));
        QVERIFY2(alerts.isEmpty(), qPrintable(alerts.join(u'\n')));

        // The student's whiteboard of that tab shows the document with its three slides.
        const QByteArray line = "whiteboard " + QByteArray::number(chosenFor) + " shows Optics.pdf with 3 slides";
        QVERIFY2(student.says(line, kWaitMs), student.log().constData());

        INativeFileChooser::install(nullptr);
        Alert::setPresenter({});
        m_class.leave();
    }
};

QTEST_MAIN(tst_ShareDocumentOverServer)
#include "tst_ShareDocumentOverServer.moc"
