/*
 * Checks the note model from two sides: changes that arrive through its event loader, and edits
 * made through editorChanged(). Each case calls start() to set the class mode and a student named
 * user1, then feeds changes with report() and reads back the note, the permission or the queues of
 * the shared property manager. The models are singletons, so cleanup() releases them and the next
 * case begins without a note or a grant.
 */
#include "core/framework/CommandDispatcher.h"
#include "core/model/GlobalModel.h"
#include "core/util/Singletons.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"
#include "live/connection/command/GrantUserCommand.h"
#include "live/connection/events/GrantUserEvent.h"
#include "live/connection/model/GrantTargets.h"
#include "note/control/NoteControl.h"
#include "note/eventmanager/NoteEventLoader.h"
#include "note/eventmanager/NoteSharedPropertyManager.h"
#include "note/model/NoteModel.h"
#include "playback/model/PlaybackModel.h"
#include "support/FakeMediaConnection.h"
#include "support/FakeScheduler.h"
#include "widget/model/RichTextMarkup.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

QString flow(const QString &body)
{
    return QStringLiteral("<TextFlow version=\"3.0.0\" whiteSpaceCollapse=\"preserve\" "
                          "xmlns=\"http://ns.adobe.com/textLayout/2008\">") +
           body + QStringLiteral("</TextFlow>");
}

} // namespace

class tst_NoteModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    std::unique_ptr<FakeMediaConnection> m_connection;
    // GlobalModel gets this as a bare pointer, so the user has to stay alive until the singletons
    // are released.
    std::unique_ptr<User> m_user;
    std::unique_ptr<NoteControl> m_control;

    // The mode goes in before GlobalModel is asked for its instance here, and the user is current
    // before NoteControl is built. The name ties the cases together: "@GRANT#user1" concerns this
    // user, "@GRANT#user2" does not.
    void start(const QString &mode = QStringLiteral("live"))
    {
        GlobalModel::setInitParams({{QStringLiteral("mode"), mode}});
        m_user = std::make_unique<User>();
        m_user->setUsername(QStringLiteral("user1"));
        m_user->setRole(UserRole::STUDENT);
        GlobalModel::getInstance()->setCurrentUser(m_user.get());
        m_control = std::make_unique<NoteControl>();
    }
    // Hands the change straight to the loader, without the connection; the model has taken it in
    // when this returns, so checks can follow at once.
    void report(const QString &key, const QVariant &value)
    {
        NoteModel::getInstance()->loader()->handleEvent(OzoEvent().initByKey(key, value));
    }

private Q_SLOTS:
    void init()
    {
        m_scheduler = std::make_unique<FakeScheduler>();
        m_connection = std::make_unique<FakeMediaConnection>();
        m_connection->install();
    }
    // The singletons go first, while the control, the connection, the scheduler and the user still
    // exist. GrantTargets and the init parameters are static state and would otherwise carry over
    // into the next case.
    void cleanup()
    {
        Singletons::releaseAll();
        GrantTargets::clear();
        m_control.reset();
        m_connection.reset();
        m_scheduler.reset();
        m_user.reset();
        GlobalModel::setInitParams({});
    }

    void grantKeysAreInCapitals_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("permission");
        QTest::newRow("GRANT true") << "@GRANT#user1" << QVariant(true) << true;
        QTest::newRow("GRANT text true") << "@GRANT#user1" << QVariant(QStringLiteral("true")) << true;
        QTest::newRow("GRANT false") << "@GRANT#user1" << QVariant(false) << false;
        QTest::newRow("GRANT without a value") << "@GRANT#user1" << QVariant() << false;
        QTest::newRow("lower-case grant changes nothing") << "@grant#user1" << QVariant(true) << false;
        QTest::newRow("someone else's grant") << "@GRANT#user2" << QVariant(true) << false;
    }
    void grantKeysAreInCapitals()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(bool, permission);
        start();
        report(key, value);
        QCOMPARE(NoteModel::getInstance()->hasPermission(), permission);
    }

    // The owner's right does not rest on a grant, so a grant of false cannot take it away; for a
    // student the same report ends the permission.
    void aHostEditsWithoutAGrant()
    {
        start();
        GlobalModel::getInstance()->makeOwner(QStringLiteral("user1"));
        QVERIFY(NoteModel::getInstance()->hasPermission());
        report(QStringLiteral("@GRANT#user1"), false);
        QVERIFY(NoteModel::getInstance()->hasPermission());
    }

    void everyEditWritesTheWholeNoteOnce()
    {
        start();
        report(QStringLiteral("@GRANT#user1"), true);
        NoteModel *note = NoteModel::getInstance();
        // Created after the grant, so that only signals caused by the edits are counted.
        QSignalSpy changed(note, &NoteModel::noteChanged);
        const QString markup = flow(QStringLiteral("<p><span>a</span></p>"));
        note->editorChanged(markup);
        QCOMPARE(note->note(), markup);
        QCOMPARE(changed.count(), 1);
        // The queue holds the full markup under one key, not a difference to the earlier text, so
        // this one write is enough to rebuild the note.
        const auto &queued = note->mSharedPropertyManager()->persistentEventQ();
        QCOMPARE(queued.size(), 1);
        QCOMPARE(queued.at(0).key(), QStringLiteral("note_changed#"));
        QCOMPARE(queued.at(0).value().toString(), markup);

        // Without the permission an edit is neither kept nor shared.
        report(QStringLiteral("@GRANT#user1"), false);
        note->editorChanged(flow(QStringLiteral("<p><span>b</span></p>")));
        QCOMPARE(note->note(), markup);
        QCOMPARE(note->mSharedPropertyManager()->persistentEventQ().size(), 1);
    }

    // Own writes come back one by one. After the edits a, ab and abc, the return of a would set
    // the text back by two edits if it were applied, so returns are passed over until the latest
    // one, abc, has arrived.
    void theReturnOfAnOvertakenOwnWriteIsNotApplied()
    {
        start();
        report(QStringLiteral("@GRANT#user1"), true);
        NoteModel *note = NoteModel::getInstance();
        const QString a = flow(QStringLiteral("<p><span>a</span></p>"));
        const QString ab = flow(QStringLiteral("<p><span>ab</span></p>"));
        const QString abc = flow(QStringLiteral("<p><span>abc</span></p>"));
        note->editorChanged(a);
        note->editorChanged(ab);
        note->editorChanged(abc);
        // Starts after the three edits, so the expected count of 0 speaks for the returns alone,
        // the final abc included.
        QSignalSpy changed(note, &NoteModel::noteChanged);
        report(QStringLiteral("note_changed#"), a); // overtaken by "ab" and "abc"
        report(QStringLiteral("note_changed#"), ab);
        QCOMPARE(note->note(), abc);
        report(QStringLiteral("note_changed#"), abc); // the latest write is back
        QCOMPARE(note->note(), abc);
        QCOMPARE(changed.count(), 0);
        // Someone else's write replaces it, and so does our old write when it comes again later.
        const QString other = flow(QStringLiteral("<p><span>other</span></p>"));
        report(QStringLiteral("note_changed#"), other);
        QCOMPARE(note->note(), other);
        // The same text as the first edit, but abc has returned and closed that series. The text a
        // therefore counts as a new change and replaces the note.
        report(QStringLiteral("note_changed#"), a);
        QCOMPARE(note->note(), a);
    }

    // Two kinds of loss are told apart: a script or an image vanishes with all it holds, while a
    // link loses only its own element and its span stays in the paragraph.
    void receivedNotesPassTheWhitelist_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("kept");
        QTest::newRow("own canonical write comes back unchanged")
            << flow(QString::fromUtf8("<p direction=\"rtl\"><span fontWeight=\"bold\">سلام Quilo ۱۴۰۵</span></p>"))
            << flow(QString::fromUtf8("<p direction=\"rtl\"><span fontWeight=\"bold\">سلام Quilo ۱۴۰۵</span></p>"));
        QTest::newRow("script") << flow(QStringLiteral("<p><span>a</span><script>fetch('http://x')</script></p>"))
                                << flow(QStringLiteral("<p><span>a</span></p>"));
        QTest::newRow("image") << flow(QStringLiteral(
                                      "<p><img source=\"http://tracker.example/p.png\"/><span>b</span></p>"))
                               << flow(QStringLiteral("<p><span>b</span></p>"));
        QTest::newRow("link") << flow(QStringLiteral("<p><a href=\"javascript:x()\"><span>c</span></a></p>"))
                              << flow(QStringLiteral("<p><span>c</span></p>"));
        // One span of 10 * 1024 * 1024 = 10485760 characters. The text is dropped whole rather
        // than cut, and a flow with one empty paragraph remains.
        QTest::newRow("10 MiB") << flow(QStringLiteral("<p><span>") + QString(10 * 1024 * 1024, QLatin1Char('z')) +
                                        QStringLiteral("</span></p>"))
                                << flow(QStringLiteral("<p></p>"));
    }
    void receivedNotesPassTheWhitelist()
    {
        QFETCH(QString, received);
        QFETCH(QString, kept);
        start();
        report(QStringLiteral("note_changed#"), received);
        QCOMPARE(NoteModel::getInstance()->note(), kept);
    }

    // No note and an empty note are different states: a change without a value makes hasNote()
    // false, while reset() leaves a note that is there but has no text.
    void deletionAndReset()
    {
        start(QStringLiteral("playback"));
        NoteModel *note = NoteModel::getInstance();
        QVERIFY(!note->hasNote());
        report(QStringLiteral("note_changed#"), flow(QStringLiteral("<p><span>x</span></p>")));
        QVERIFY(note->hasNote());
        report(QStringLiteral("note_changed#"), QVariant());
        QVERIFY(!note->hasNote());
        report(QStringLiteral("note_changed#"), 42.0); // not text: ignored
        QVERIFY(!note->hasNote());
        note->loader()->reset();
        QVERIFY(note->hasNote());
        QCOMPARE(note->note(), QString());
        // Nobody edits in playback, whatever the recording grants.
        report(QStringLiteral("@GRANT#user1"), true);
        // The same key and value give a student the permission in live mode, so it is the mode
        // that refuses here.
        QVERIFY(!note->hasPermission());
    }

    void aGrantBeforeThePanelExistsIsQueued()
    {
        start();
        GlobalModel::getInstance()->makeOwner(QStringLiteral("user1"));
        NoteModel::getInstance();
        GrantUserCommand command;
        GrantUserEvent event(QStringLiteral("user2"), 0, 0, 0, 1, 0, 0);
        command.execute(event);
        // The grant lands in the transient queue, not in the persistent one that takes the note,
        // and its key is stored without the leading "@" of the reported keys.
        const auto &queued = NoteModel::getInstance()->mSharedPropertyManager()->transientEventQ();
        QCOMPARE(queued.size(), 1);
        QCOMPARE(queued.at(0).key(), QStringLiteral("GRANT#user2"));
        QCOMPARE(queued.at(0).value(), QVariant(true));
    }
};

QTEST_MAIN(tst_NoteModel)
#include "tst_NoteModel.moc"
