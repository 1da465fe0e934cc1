/*
 * Drives the conversion progress model through a fake scheduler and a fake media connection, so no
 * server and no real waiting is involved. A model comes from the static getter, its registration
 * call is answered by hand, and reports then reach it either as shared object changes under the
 * key "progress#" or directly through setProgressString. A report reads as a status word, "#", and
 * one or two "value/max" pairs, which the model turns into labels, counters, change signals and a
 * result event. Models are cached beyond a single test, so cleanup has to release them before the
 * next test starts.
 */
#include "core/model/GlobalModel.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "live/progress/eventmanager/ContentProgressSharedPropertyManager.h"
#include "live/progress/events/CheckContentResultEvent.h"
#include "live/progress/model/ContentProgressModel.h"
#include "playback/model/PlaybackModel.h"
#include "support/FakeMediaConnection.h"
#include "support/FakeScheduler.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

/// A document's conversion progress: its object's name, and what each report makes of the model.
class tst_ContentProgressModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    // Stands in for the server: it collects the calls made, and a test answers them by index.
    std::unique_ptr<FakeMediaConnection> m_connection;
    // Created in init and deleted by cleanup; GlobalModel is only handed the pointer. The same
    // holds for the user below.
    ClassSession *m_session = nullptr;
    User *m_user = nullptr;

    /// Opens the model's object as the server would: registration answered, first report given.
    FakeSharedObject *open(ContentProgressModel *model)
    {
        // The registration call goes out only once scheduled work has run, so fake time has to
        // move before the call list is looked at.
        m_scheduler->advance(1000);
        // Returning null here lets the caller's QVERIFY(object) fail cleanly instead of indexing
        // an empty list with -1.
        if (m_connection->calls.isEmpty())
            return nullptr;
        // Answers the latest call, which is this model's registration as long as nothing else has
        // called since.
        m_connection->answer(m_connection->calls.size() - 1);
        // The object is fetched after the answer and then given a Clear notice with an empty key.
        // Only after both steps is the model expected to count as connected, and a model that is
        // not connected yields null below.
        FakeSharedObject *object = m_connection->lastObject();
        if (object)
            object->report({SharedObjectSync{SharedObjectSync::Kind::Clear, QString()}});
        return model->connected() ? object : nullptr;
    }

private Q_SLOTS:
    // Runs before every test function and, for data-driven tests, before every row, so each row
    // starts with new fakes and an empty model cache.
    void init()
    {
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")}});
        m_scheduler = std::make_unique<FakeScheduler>();
        m_connection = std::make_unique<FakeMediaConnection>();
        // Installed before any model is requested, so that the models' calls end up in this fake.
        m_connection->install();
        m_user = new User;
        m_user->setUsername(QStringLiteral("teacher"));
        GlobalModel::getInstance()->setCurrentUser(m_user);
        m_session = new ClassSession;
        // Course code, group number and date make up the prefix "C1_3_D" that the object naming
        // test expects.
        m_session->setCourseCode(QStringLiteral("C1"));
        m_session->setGroupNo(3);
        m_session->setDatetime(QStringLiteral("D"));
        GlobalModel::getInstance()->setSession(m_session);
    }
    void cleanup()
    {
        // The cached models go first, while the connection and scheduler they were opened with
        // still exist.
        ContentProgressModel::releaseAll();
        m_connection.reset();
        m_scheduler.reset();
        // Released before the user and session are deleted below, because it was given raw
        // pointers to both.
        GlobalModel::releaseInstance();
        PlaybackModel::releaseInstance();
        delete m_user;
        delete m_session;
        m_user = nullptr;
        m_session = nullptr;
    }

    // Qt Test pairs this with fileNameCode by the _data suffix and runs that function once per
    // row.
    void fileNameCode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("empty") << QString() << QStringLiteral("0");
        // One letter: 'a' is 97, at position 1, times 10, gives 970.
        QTest::newRow("a") << QStringLiteral("a") << QStringLiteral("970");
        // Positions count from 1 and weigh the letters: 97 × 1 + 98 × 2 = 293, times 10 is 2930.
        QTest::newRow("ab") << QStringLiteral("ab") << QStringLiteral("2930");
        // 99 × 1 + 97 × 2 is 293 as well, so the code does not identify a name uniquely.
        // oneModelPerNameAndMode builds on this same pair.
        QTest::newRow("ca collides with ab") << QStringLiteral("ca") << QStringLiteral("2930");
        // The UTF-16 unit is what counts, not a UTF-8 byte: U+0628 is 1576, hence 15760.
        QTest::newRow("Persian letter") << QStringLiteral("ب") << QStringLiteral("15760");
        // 10 × 65535 × (1 + ... + 2000) needs more than 32 bits.
        QTest::newRow("no 32-bit wrap") << QString(2000, QChar(0xFFFF)) << QStringLiteral("1311355350000");
    }
    void fileNameCode()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QCOMPARE(ContentProgressModel::fileNameCode(name), code);
    }

    void theObjectIsNamedByCodeAndModeAndAskedForAtOnce()
    {
        ContentProgressModel *model =
            ContentProgressModel::getProgressModelByConvertMode(QStringLiteral("a"), QStringLiteral("simple"));
        QVERIFY(model);
        QCOMPARE(model->convertMode(), QStringLiteral("simple"));
        // Nothing but the getter has been called; asking for a model is enough to get its object
        // registered.
        m_scheduler->advance(1000);
        QCOMPARE(m_connection->calls.size(), 1);
        QCOMPARE(m_connection->calls.first().method, QStringLiteral("registerSharedObject"));
        // The second argument is the session prefix, "_convertprogress_", the name code of "a"
        // (970) and the mode. Clients that should share one progress have to build this string
        // identically, so a change to any piece separates them.
        QCOMPARE(m_connection->calls.first().args,
                 (QVariantList{QStringLiteral("C1_3_D"), QStringLiteral("C1_3_D_convertprogress_970_simple"), true}));
    }

    void oneModelPerNameAndMode()
    {
        // The cache is keyed by the document's name itself and not by its code, as the "ca" case
        // further down shows.
        auto *simple =
            ContentProgressModel::getProgressModelByConvertMode(QStringLiteral("ab"), QStringLiteral("simple"));
        QCOMPARE(ContentProgressModel::getProgressModelByConvertMode(QStringLiteral("ab"), QStringLiteral("simple")),
                 simple);
        // Any mode but "animated" is served by the simple cache.
        QCOMPARE(ContentProgressModel::getProgressModelByConvertMode(QStringLiteral("ab"), QStringLiteral("blank")),
                 simple);
        // The animated mode has a cache of its own, so the same name gives a second, separate
        // model.
        auto *animated =
            ContentProgressModel::getProgressModelByConvertMode(QStringLiteral("ab"), QStringLiteral("animated"));
        QVERIFY(animated != simple);
        QCOMPARE(animated->convertMode(), QStringLiteral("animated"));
        // Two names of one code: two models that follow one object.
        auto *other =
            ContentProgressModel::getProgressModelByConvertMode(QStringLiteral("ca"), QStringLiteral("simple"));
        QVERIFY(other != simple);
        // Both names have the code 2930, so the object names are equal although the models differ.
        QCOMPARE(other->mSharedPropertyManager()->name(), simple->mSharedPropertyManager()->name());
    }

    void noModelForADocumentWithoutName()
    {
        QCOMPARE(ContentProgressModel::getProgressModelByConvertMode(QString(), QStringLiteral("simple")), nullptr);
        // Time is advanced as in the other tests, so that a registration merely waiting in the
        // scheduler would show up here too.
        m_scheduler->advance(1000);
        QVERIFY(m_connection->calls.isEmpty());
    }

    // Each row gives a mode and a raw report, followed by every field the model should show
    // afterwards. Qt Test checks the streamed types against the columns, so the counters have to
    // be written as doubles: 0.0, not 0.
    void reports_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("max");
        QTest::addColumn<QString>("label2");
        QTest::addColumn<double>("value2");
        QTest::addColumn<double>("max2");
        // The value expected in the result event; -1 stands for no event at all.
        QTest::addColumn<double>("result");

        const QString f = QStringLiteral("d.pdf");
        // Start of the flash conversion label, with a line break and a trailing space. The page
        // part, in Persian digits, is appended only when there is a total.
        const QString swf = QStringLiteral("در حال تبدیل فایل d.pdf\nبه فلش، صفحه ");
        QTest::newRow("uploading") << "simple"
                                   << "uploading#10/100"
                                   << "uploading" << QStringLiteral("در حال ارسال فایل d.pdf") << 10.0 << 100.0
                                   << QString() << 0.0 << 0.0 << -1.0;
        QTest::newRow("waiting") << "simple"
                                 << "waiting#0/0"
                                 << "waiting" << QStringLiteral("انتظار در صف") << 0.0 << 0.0 << QString() << 0.0 << 0.0
                                 << -1.0;
        QTest::newRow("initializing") << "simple"
                                      << "initializing#1/2"
                                      << "initializing" << QStringLiteral("آماده سازی اولیه") << 1.0 << 2.0 << QString()
                                      << 0.0 << 0.0 << -1.0;
        QTest::newRow("to pdf") << "simple"
                                << "converting_to_pdf#1/1"
                                << "converting_to_pdf" << QStringLiteral("در حال تبدیل فایل d.pdf به pdf") << 1.0 << 1.0
                                << QString() << 0.0 << 0.0 << -1.0;
        // With a total of 0 the label stops after the prefix, and its trailing space is part of
        // the expected text.
        QTest::newRow("to swf, no total")
            << "simple"
            << "converting_to_swf#0/0"
            << "converting_to_swf" << swf << 0.0 << 0.0 << QString() << 0.0 << 0.0 << -1.0;
        QTest::newRow("to swf, page") << "simple"
                                      << "converting_to_swf#3/10"
                                      << "converting_to_swf" << swf + QStringLiteral("۳ از ۱۰") << 3.0 << 10.0
                                      << QString() << 0.0 << 0.0 << -1.0;
        // The first pair counts pages (3 of 10) and the second shapes (5 of 40); the second pair
        // fills label2, value2 and max2.
        QTest::newRow("animated, two pairs") << "animated"
                                             << "converting_to_swf#3/10#5/40"
                                             << "converting_to_swf" << swf + QStringLiteral("۳ از ۱۰") << 3.0 << 10.0
                                             << QStringLiteral("شکل ۵ از ۴۰") << 5.0 << 40.0 << -1.0;
        // The same report as the row above, but the mode decides: a simple model leaves the second
        // label empty and the second counters at 0.
        QTest::newRow("simple ignores a second pair")
            << "simple"
            << "converting_to_swf#3/10#5/40"
            << "converting_to_swf" << swf + QStringLiteral("۳ از ۱۰") << 3.0 << 10.0 << QString() << 0.0 << 0.0 << -1.0;
        QTest::newRow("finalizing") << "simple"
                                    << "finalizing#4/4"
                                    << "finalizing" << QStringLiteral("در حال نهایی سازی فایل تبدیل شده") << 4.0 << 4.0
                                    << QString() << 0.0 << 0.0 << -1.0;
        // Of these rows only this one expects a result event, and it carries the count 12. The
        // label is empty.
        QTest::newRow("finished") << "simple"
                                  << "finished#12/12"
                                  << "finished" << QString() << 12.0 << 12.0 << QString() << 0.0 << 0.0 << 12.0;
        QTest::newRow("error") << "simple"
                               << "error#0/0"
                               << "error" << QStringLiteral("خطا در تبدیل فایل\nلطفا با بخش پشتیبانی تماس بگیرید")
                               << 0.0 << 0.0 << QString() << 0.0 << 0.0 << -1.0;
        QTest::newRow("not found") << "simple"
                                   << "not_found#0/0"
                                   << "not_found"
                                   << QStringLiteral(
                                          "فایل مورد نظر پیدا نشد، لطفا از وجود فایل در قسمت محتوای کلاس مطمئن "
                                          "شوید، در صورت حل نشدن مشکل با پشتیبانی تماس بگیرید")
                                   << 0.0 << 0.0 << QString() << 0.0 << 0.0 << -1.0;
        QTest::newRow("not supported") << "simple"
                                       << "not_supported#0/0"
                                       << "not_supported" << QStringLiteral("فایل مورد نظر قابل تبدیل نیست") << 0.0
                                       << 0.0 << QString() << 0.0 << 0.0 << -1.0;
        // A status word without a text of its own is still stored and its counters are still read;
        // only the label stays empty.
        QTest::newRow("unknown word: counters only")
            << "simple"
            << "rendering#2/5"
            << "rendering" << QString() << 2.0 << 5.0 << QString() << 0.0 << 0.0 << -1.0;
        // Parsing takes the leading digits: "x" has none and gives 0, while "7y" gives 7.
        QTest::newRow("counts that are not numbers")
            << "simple"
            << "waiting#x/7y"
            << "waiting" << QStringLiteral("انتظار در صف") << 0.0 << 7.0 << QString() << 0.0 << 0.0 << -1.0;
        // The "#" alone makes this a valid report, with both counters at 0. Without it the report
        // is ignored, see reportsThatChangeNothing.
        QTest::newRow("no counts") << "simple"
                                   << "waiting#"
                                   << "waiting" << QStringLiteral("انتظار در صف") << 0.0 << 0.0 << QString() << 0.0
                                   << 0.0 << -1.0;
        Q_UNUSED(f);
    }
    void reports()
    {
        QFETCH(QString, mode);
        QFETCH(QString, report);
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(double, value);
        QFETCH(double, max);
        QFETCH(QString, label2);
        QFETCH(double, value2);
        QFETCH(double, max2);
        QFETCH(double, result);

        ContentProgressModel *model =
            ContentProgressModel::getProgressModelByConvertMode(QStringLiteral("d.pdf"), mode);
        // The object has to be open before the server side can report anything to the model.
        FakeSharedObject *object = open(model);
        QVERIFY(object);
        QList<double> results;
        model->addEventListener(CheckContentResultEvent::CHECK_CONTENT_RESULT,
                                [&](Event &e) { results << e.as<CheckContentResultEvent>()->checkContentResult; });
        // Attached after opening, so that signals from the opening itself are not counted.
        QSignalSpy changes(model, &ProgressModel::change);
        // The value is stored first and announced second, since the notice carries only the kind
        // of change and the key.
        object->serverSet(QStringLiteral("progress#"), report);
        object->report({SharedObjectSync{SharedObjectSync::Kind::Change, QStringLiteral("progress#")}});

        QCOMPARE(model->status(), status);
        QCOMPARE(model->label(), label);
        QCOMPARE(model->value(), value);
        QCOMPARE(model->max(), max);
        QCOMPARE(model->label2(), label2);
        QCOMPARE(model->value2(), value2);
        QCOMPARE(model->max2(), max2);
        // Compares the whole list, so a result event sent twice fails just like a missing one.
        QCOMPARE(results, result < 0 ? QList<double>() : QList<double>{result});
        QVERIFY(changes.count() >= 4); // every field assignment, and once more at the end
        // The string is rebuilt from the status and the first pair, not kept as received:
        // "waiting#x/7y" is expected to read like a report of 0 and 7, and a second pair does not
        // appear in it.
        QCOMPARE(model->progressString(), ContentProgressModel::getProgressString(status, qint64(value), qint64(max)));
    }

    void anUploadReportKeepsTheSecondCounter()
    {
        auto *model =
            ContentProgressModel::getProgressModelByConvertMode(QStringLiteral("d.ppt"), QStringLiteral("animated"));
        // Fed straight into the model; parsing needs no open object. This report sets the second
        // counter to 5 of 40.
        model->setProgressString(QStringLiteral("converting_to_swf#3/10#5/40"));
        model->setProgressString(QStringLiteral("uploading#10/100"));
        QCOMPARE(model->label(), QStringLiteral("در حال ارسال فایل d.ppt"));
        QCOMPARE(model->value(), 10.0);
        // The upload report has a single pair, so it replaces label, value and max and leaves the
        // second set as the previous report made it.
        QCOMPARE(model->value2(), 5.0);
        QCOMPARE(model->max2(), 40.0);
        QCOMPARE(model->label2(), QStringLiteral("شکل ۵ از ۴۰"));
    }

    void reportsThatChangeNothing_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("no #") << QVariant(QStringLiteral("finished"));
        QTest::newRow("a number") << QVariant(12.0);
        // An invalid QVariant marks the row that removes the key instead of setting it.
        QTest::newRow("deleted") << QVariant();
    }
    void reportsThatChangeNothing()
    {
        QFETCH(QVariant, value);
        auto *model =
            ContentProgressModel::getProgressModelByConvertMode(QStringLiteral("d.pdf"), QStringLiteral("simple"));
        FakeSharedObject *object = open(model);
        QVERIFY(object);
        // A known starting point, set before the spy, so that any later change shows both as a
        // signal and as a different string.
        model->setProgressString(QStringLiteral("waiting#1/2"));
        QSignalSpy changes(model, &ProgressModel::change);
        if (value.isValid()) {
            object->serverSet(QStringLiteral("progress#"), value);
            object->report({SharedObjectSync{SharedObjectSync::Kind::Change, QStringLiteral("progress#")}});
        } else {
            // A removal is announced with the kind Delete; the model is expected to keep its last
            // progress rather than reset.
            object->serverRemove(QStringLiteral("progress#"));
            object->report({SharedObjectSync{SharedObjectSync::Kind::Delete, QStringLiteral("progress#")}});
        }
        // A key of another prefix is not this object's either.
        object->serverSet(QStringLiteral("other#"), QStringLiteral("finished#9/9"));
        // The text "finished#9/9" would be a valid report under "progress#", so only the key can
        // be what keeps it out.
        object->report({SharedObjectSync{SharedObjectSync::Kind::Change, QStringLiteral("other#")}});
        QCOMPARE(changes.count(), 0);
        QCOMPARE(model->progressString(), QStringLiteral("waiting#1/2"));
    }

    void uploadProgressIsWrittenForEveryone()
    {
        auto *model =
            ContentProgressModel::getProgressModelByConvertMode(QStringLiteral("d.pdf"), QStringLiteral("simple"));
        // Written before the object is open: it waits in the queue.
        model->updateUploadProgress(QStringLiteral("uploading#0/100"));
        // Checks that the write is held in the manager, not dropped, while the object is still
        // closed.
        QCOMPARE(model->mSharedPropertyManager()->persistentEventQ().size(), 1);
        FakeSharedObject *object = open(model);
        QVERIFY(object);
        model->updateUploadProgress(QStringLiteral("uploading#50/100"));
        // The queued write goes out first on opening and the later one follows it. The order
        // matters because both use the same key, so the last write is the value that stays.
        QCOMPARE(object->writes,
                 (QList<QPair<QString, QVariant>>{{QStringLiteral("progress#"), QStringLiteral("uploading#0/100")},
                                                  {QStringLiteral("progress#"), QStringLiteral("uploading#50/100")}}));
    }
};

// Runs with a plain QCoreApplication, so no display is needed. The moc file below has to be
// included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_ContentProgressModel)
#include "tst_ContentProgressModel.moc"
