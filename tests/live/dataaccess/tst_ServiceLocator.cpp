/*
 * Checks both directions of the remoting layer: a typed call on a service or delegate must leave
 * as one request with the right names and parameters, and the records in an answer must arrive as
 * program objects. For each test, init starts a fake gateway on this machine, points a channel at
 * it and registers the locator's services on that channel. A call then runs from service to
 * channel to gateway, where the decoded request can be inspected or a prepared answer returned.
 * The locator and its services are singletons that cleanup releases, so pointers to them are good
 * for one test only.
 */
#include "core/util/Singletons.h"
#include "support/FakeGateway.h"

#include "core/util/ObjectTranslator.h"
#include "core/vo/File.h"
#include "core/vo/User.h"
#include "live/dataaccess/ClassDelegate.h"
#include "live/dataaccess/ClassService.h"
#include "live/dataaccess/DateService.h"
#include "live/dataaccess/FileDelegate.h"
#include "live/dataaccess/FileService.h"
#include "live/dataaccess/IClassService.h"
#include "live/dataaccess/IDateService.h"
#include "live/dataaccess/IFileService.h"
#include "live/dataaccess/IUserService.h"
#include "live/dataaccess/ServiceLocator.h"
#include "live/dataaccess/UserDelegate.h"
#include "live/dataaccess/UserService.h"
#include "protocol/remoting/RemotingAliases.h"
#include "protocol/remoting/RemotingChannel.h"

#include <QLoggingCategory>
#include <QTest>

#include <memory>

using ozo::remoting::PendingCall;
using ozo::remoting::RemotingChannel;
using ozo::remoting::RemotingGateway;

namespace {

using Invoke = std::function<QSharedPointer<PendingCall>()>;

// Looks the locator up on every call instead of keeping it, because the object is a different one
// after each cleanup.
ServiceLocator *locator()
{
    return ServiceLocator::instance();
}

// Every message the program logs while a test runs, to check what never appears in them.
QStringList g_messages;
// Kept so that messages are still printed while they are being recorded, and so that the handler
// can be put back.
QtMessageHandler g_previousHandler = nullptr;

// Qt takes a plain function as message handler, which cannot capture anything; the list and the
// earlier handler are therefore globals.
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_messages.append(message);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

// Makes the function type usable as a column of test data. The macro has to stand outside any
// namespace, although the type itself is declared inside one.
Q_DECLARE_METATYPE(Invoke)

/// The remoting services and delegates: each operation goes out under its service's name with its
/// parameters in order, and the user and file records arrive as the program's records.
class tst_ServiceLocator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void holdsOneOfEachService();
    void registersTheServicesWithTheirOperations();
    // Qt Test runs a function with this ending first, to fill the table, and then the test of the
    // same name once per row, with init and cleanup around each row.
    void operationsGoOutAsCalled_data();
    void operationsGoOutAsCalled();
    void userRecordKeepsNoPassword_data();
    void userRecordKeepsNoPassword();
    void fileRecordsArriveAsFiles();
    void aliasesAreTheRecordClassNames();

private:
    // Declared before the channel, so that it is also destroyed after it.
    std::unique_ptr<FakeGateway> m_gateway;
    std::unique_ptr<RemotingChannel> m_channel;
};

void tst_ServiceLocator::init()
{
    m_gateway = std::make_unique<FakeGateway>();
    // Listening comes first, so that the address given to the channel below is one that already
    // accepts calls.
    QVERIFY(m_gateway->listen());
    m_channel = std::make_unique<RemotingChannel>();
    m_channel->setEndpoint(m_gateway->url());
    // After the release in cleanup, this first use creates the locator anew; its services are tied
    // to this test's channel.
    locator()->registerOn(m_channel.get());
}

void tst_ServiceLocator::cleanup()
{
    // The order is deliberate: the channel goes while the services registered on it still exist,
    // then the services, and last the gateway the channel talks to.
    m_channel.reset();
    Singletons::releaseAll();
    m_gateway.reset();
}

void tst_ServiceLocator::holdsOneOfEachService()
{
    ServiceLocator *first = ServiceLocator::instance();
    QCOMPARE(ServiceLocator::instance(), first);
    // The accessors return interfaces. The cast gives null for any other class, so this checks
    // which implementation stands behind each one.
    QVERIFY(dynamic_cast<ClassService *>(first->classService()));
    QVERIFY(dynamic_cast<DateService *>(first->dateService()));
    QVERIFY(dynamic_cast<FileService *>(first->fileService()));
    QVERIFY(dynamic_cast<UserService *>(first->userService()));
    IUserService *user = first->userService();
    // Compares addresses: asking again must not create a second service.
    QCOMPARE(ServiceLocator::instance()->userService(), user);
}

void tst_ServiceLocator::registersTheServicesWithTheirOperations()
{
    auto *classService = dynamic_cast<ClassService *>(locator()->classService());
    auto *dateService = dynamic_cast<DateService *>(locator()->dateService());
    auto *fileService = dynamic_cast<FileService *>(locator()->fileService());
    auto *userService = dynamic_cast<UserService *>(locator()->userService());
    // The channel finds a service by this text, which has to match the name that goes out with
    // each call.
    QCOMPARE(m_channel->service(QStringLiteral("classService")), classService);
    QCOMPARE(m_channel->service(QStringLiteral("dateService")), dateService);
    QCOMPARE(m_channel->service(QStringLiteral("fileService")), fileService);
    QCOMPARE(m_channel->service(QStringLiteral("userService")), userService);
    QCOMPARE(classService->name(), QStringLiteral("classService"));
    QCOMPARE(classService->channel(), m_channel.get());
    // The comparison covers the order as well as the content, so an operation added to the service
    // or moved within it has to be changed here too.
    QCOMPARE(classService->operations(),
             (QStringList{QStringLiteral("getInProgressClasses"), QStringLiteral("getUserSemesterList"),
                          QStringLiteral("getUserClassList"), QStringLiteral("getInstitutionClassList"),
                          QStringLiteral("getUserClassListBySemesterId"), QStringLiteral("getClassStudents"),
                          QStringLiteral("getClassById"), QStringLiteral("getSessionById"),
                          QStringLiteral("getClassByCourseGroup"), QStringLiteral("finishClass")}));
    QCOMPARE(dateService->operations(), QStringList{QStringLiteral("getCurrentDate")});
    QCOMPARE(fileService->operations(), (QStringList{QStringLiteral("getFiles"), QStringLiteral("getFilesByClassInfo"),
                                                     QStringLiteral("removeFiles"), QStringLiteral("createDirectory"),
                                                     QStringLiteral("checkAvailability")}));
    QCOMPARE(userService->operations(), QStringList{QStringLiteral("getUserById")});
}

void tst_ServiceLocator::operationsGoOutAsCalled_data()
{
    // Each row carries its call as a function that runs only in the test. The table is filled
    // before init has registered the services, so making the call here would be too early.
    QTest::addColumn<Invoke>("invoke");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariantList>("parameters");

    // Captured by value in the rows below, because they run after this function and its locals are
    // gone.
    const QString bob = QStringLiteral("bob");
    const QString cls = QStringLiteral("classService");
    QTest::newRow("getInProgressClasses")
        << Invoke([bob] { return locator()->classService()->getInProgressClasses(bob); }) << cls
        << QStringLiteral("getInProgressClasses") << QVariantList{bob};
    QTest::newRow("getUserSemesterList") << Invoke(
                                                [bob] { return locator()->classService()->getUserSemesterList(bob); })
                                         << cls << QStringLiteral("getUserSemesterList") << QVariantList{bob};
    QTest::newRow("getUserClassList") << Invoke([bob] { return locator()->classService()->getUserClassList(bob); })
                                      << cls << QStringLiteral("getUserClassList") << QVariantList{bob};
    // Whole numbers are listed as doubles throughout the table: 12 is passed and 12.0 expected.
    QTest::newRow("getInstitutionClassList")
        << Invoke([] { return locator()->classService()->getInstitutionClassList(12); }) << cls
        << QStringLiteral("getInstitutionClassList") << QVariantList{12.0};
    QTest::newRow("getUserClassListBySemesterId")
        << Invoke([bob] { return locator()->classService()->getUserClassListBySemesterId(bob, 4021); }) << cls
        << QStringLiteral("getUserClassListBySemesterId") << QVariantList{bob, 4021.0};
    QTest::newRow("getClassStudents") << Invoke([] { return locator()->classService()->getClassStudents(77); }) << cls
                                      << QStringLiteral("getClassStudents") << QVariantList{77.0};
    QTest::newRow("getClassById") << Invoke([] { return locator()->classService()->getClassById(78); }) << cls
                                  << QStringLiteral("getClassById") << QVariantList{78.0};
    // Five billion is more than a 32-bit integer can hold (4,294,967,295 at most), so this row
    // would fail if the id were narrowed on its way.
    QTest::newRow("getSessionById, a large id") << Invoke([] { return locator()->classService()->getSessionById(5e9); })
                                                << cls << QStringLiteral("getSessionById") << QVariantList{5e9};
    // Text and number together show that the parameters keep the order of the method's arguments.
    QTest::newRow("getClassByCourseGroup")
        << Invoke([] { return locator()->classService()->getClassByCourseGroup(QStringLiteral("MATH-2"), 3); }) << cls
        << QStringLiteral("getClassByCourseGroup") << QVariantList{QStringLiteral("MATH-2"), 3.0};
    QTest::newRow("finishClass") << Invoke([] {
        return locator()->classService()->finishClass(9, QStringLiteral("a"), QStringLiteral("b"));
    }) << cls << QStringLiteral("finishClass")
                                 << QVariantList{9.0, QStringLiteral("a"), QStringLiteral("b")};
    // A call without arguments has to send an empty list.
    QTest::newRow("getCurrentDate, no parameters")
        << Invoke([] { return locator()->dateService()->getCurrentDate(); }) << QStringLiteral("dateService")
        << QStringLiteral("getCurrentDate") << QVariantList();
    const QString files = QStringLiteral("fileService");
    const QString folder = QStringLiteral("/repo/7781/contents");
    QTest::newRow("getFiles") << Invoke([folder] { return locator()->fileService()->getFiles(folder); }) << files
                              << QStringLiteral("getFiles") << QVariantList{folder};
    // The fraction shows that the number is not rounded to an integer.
    QTest::newRow("getFilesByClassInfo") << Invoke([] {
        return locator()->fileService()->getFilesByClassInfo(QStringLiteral("x"), 2.5);
    }) << files << QStringLiteral("getFilesByClassInfo")
                                         << QVariantList{QStringLiteral("x"), 2.5};
    // The file names form one list inside the parameter list. Two names still make two parameters,
    // the folder and the list, and not three.
    QTest::newRow("removeFiles, names as a list")
        << Invoke([folder] {
               return locator()->fileService()->removeFiles(folder, {QStringLiteral("a.pdf"), QStringLiteral("b.pdf")});
           })
        << files << QStringLiteral("removeFiles")
        << QVariantList{folder, QVariantList{QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}};
    QTest::newRow("createDirectory") << Invoke([folder] {
        return locator()->fileService()->createDirectory(folder, QStringLiteral("new"));
    }) << files << QStringLiteral("createDirectory")
                                     << QVariantList{folder, QStringLiteral("new")};
    QTest::newRow("checkAvailability") << Invoke([] {
        return locator()->fileService()->checkAvailability(QStringLiteral("/repo/converted_simple/a.pdf"));
    }) << files << QStringLiteral("checkAvailability")
                                       << QVariantList{QStringLiteral("/repo/converted_simple/a.pdf")};
    QTest::newRow("getUserById") << Invoke([bob] { return locator()->userService()->getUserById(bob); })
                                 << QStringLiteral("userService") << QStringLiteral("getUserById") << QVariantList{bob};

    // The delegates, each made as a command makes it.
    QTest::newRow("ClassDelegate.getInProgressClasses")
        << Invoke([bob] { return ClassDelegate().getInProgressClasses(bob); }) << cls
        << QStringLiteral("getInProgressClasses") << QVariantList{bob};
    // The delegate is a temporary that is gone when the lambda returns. The shared pointer to the
    // pending call is what remains, so a call must not depend on its delegate.
    QTest::newRow("ClassDelegate.getUserClassList") << Invoke([bob] { return ClassDelegate().getUserClassList(bob); })
                                                    << cls << QStringLiteral("getUserClassList") << QVariantList{bob};
    QTest::newRow("ClassDelegate.getClassById") << Invoke([] { return ClassDelegate().getClassById(5); }) << cls
                                                << QStringLiteral("getClassById") << QVariantList{5.0};
    QTest::newRow("ClassDelegate.getSessionById") << Invoke([] { return ClassDelegate().getSessionById(6); }) << cls
                                                  << QStringLiteral("getSessionById") << QVariantList{6.0};
    QTest::newRow("ClassDelegate.getClassByCourseGroup")
        << Invoke([] { return ClassDelegate().getClassByCourseGroup(QStringLiteral("C"), 1); }) << cls
        << QStringLiteral("getClassByCourseGroup") << QVariantList{QStringLiteral("C"), 1.0};
    QTest::newRow("ClassDelegate.finishClass")
        << Invoke([] { return ClassDelegate().finishClass(1, QStringLiteral("p"), QStringLiteral("q")); }) << cls
        << QStringLiteral("finishClass") << QVariantList{1.0, QStringLiteral("p"), QStringLiteral("q")};
    // The delegate's method has a shorter name than the operation; the name that goes out is the
    // service's getUserById.
    QTest::newRow("UserDelegate.getUser")
        << Invoke([bob] { return UserDelegate().getUser(bob); }) << QStringLiteral("userService")
        << QStringLiteral("getUserById") << QVariantList{bob};
    QTest::newRow("FileDelegate.getFiles") << Invoke([folder] { return FileDelegate().getFiles(folder); }) << files
                                           << QStringLiteral("getFiles") << QVariantList{folder};
    // Here too the names differ: checkFileAvailability goes out as checkAvailability.
    QTest::newRow("FileDelegate.checkFileAvailability")
        << Invoke([] { return FileDelegate().checkFileAvailability(QStringLiteral("/f.swf")); }) << files
        << QStringLiteral("checkAvailability") << QVariantList{QStringLiteral("/f.swf")};
}

void tst_ServiceLocator::operationsGoOutAsCalled()
{
    QFETCH(Invoke, invoke);
    QFETCH(QString, service);
    QFETCH(QString, operation);
    QFETCH(QVariantList, parameters);
    bool answered = false;
    // The handler is added after the call has been made. That is early enough, as the answer can
    // only come in once the event loop runs in the wait below. Its content does not matter here,
    // only that the exchange is over.
    invoke()->addResultHandler([&answered](const QVariant &) { answered = true; });
    QTRY_VERIFY(answered);
    // One call makes one request, and a few lines on, one request holds one call: nothing is sent
    // twice or bundled.
    QCOMPARE(m_gateway->requests().size(), 1);
    const FakeGateway::Request request = m_gateway->requests().first();
    // Checked before the calls are read, since they mean something only if the gateway could
    // decode the body.
    QVERIFY(request.decoded);
    QCOMPARE(request.calls.size(), 1);
    QCOMPARE(request.calls.first().request.service, service);
    QCOMPARE(request.calls.first().request.operation, operation);
    // Compares values and order together, so swapped arguments fail even when the set is complete.
    QCOMPARE(request.calls.first().request.parameters, parameters);
}

void tst_ServiceLocator::userRecordKeepsNoPassword_data()
{
    QTest::addColumn<QVariant>("record");
    // The same fields go into all three rows; only the wrapping differs, so each row must lead to
    // the same user.
    const QVariantMap fields{{QStringLiteral("username"), QStringLiteral("sara.k")},
                             {QStringLiteral("firstName"), QStringLiteral("Sara")},
                             {QStringLiteral("role"), 1.0},
                             {QStringLiteral("password"), QStringLiteral("s3cret-Pa55")}};
    // The regular case: the record names the class it belongs to.
    QTest::newRow("under the User alias") << QVariant::fromValue(ozo::amf::TypedObject{QStringLiteral("User"), fields});
    // No class name at all, only a map of fields; the result is still expected to be a User.
    QTest::newRow("as a plain record") << QVariant(fields);
    // A class name the program does not list. The record must become a User because of the
    // operation it answers, not because of its name.
    QTest::newRow("under an unlisted alias")
        << QVariant::fromValue(ozo::amf::TypedObject{QStringLiteral("x.Person"), fields});
}

void tst_ServiceLocator::userRecordKeepsNoPassword()
{
    QFETCH(QVariant, record);
    // The gateway gives this answer to whatever call comes in, so the row's record is returned
    // unchanged.
    m_gateway->setHandler([record](const RemotingGateway::Call &) {
        RemotingGateway::Answer answer;
        answer.result = record;
        return answer;
    });
    // The list is global and still holds the messages of the row before.
    g_messages.clear();
    g_previousHandler = qInstallMessageHandler(recordMessage);
    // Switches on the debug output of these categories too, so the search below covers the most
    // detailed messages and not only the warnings.
    QLoggingCategory::setFilterRules(QStringLiteral("ozo.*=true"));
    QVariant seen;
    bool answered = false;
    UserDelegate().getUser(QStringLiteral("sara.k"))->addResultHandler([&](const QVariant &result) {
        seen = result;
        answered = true;
    });
    QTRY_VERIFY(answered);
    // Logging is set back before the comparisons, because a failing one leaves the function at
    // once.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(g_previousHandler);

    // The type must match exactly: a shared pointer to a User, not a map that merely has the same
    // fields.
    QCOMPARE(seen.metaType(), QMetaType::fromType<QSharedPointer<User>>());
    const QSharedPointer<User> user = seen.value<QSharedPointer<User>>();
    QVERIFY(user);
    QCOMPARE(user->username(), QStringLiteral("sara.k"));
    QCOMPARE(user->firstName(), QStringLiteral("Sara"));
    // An unknown property reads as an invalid value. As dynamic properties are found this way too,
    // the password must not have been attached to the object under its name either.
    QVERIFY(!user->property("password").isValid());
    // Turning the user back into a plain record, the form used for sending, must not bring the
    // field back.
    QVERIFY(!ObjectTranslator::instanceToObject(user.data()).toMap().contains(QStringLiteral("password")));
    // Looks for a part of the password, so a message that cuts it short or prints it among other
    // text is found as well.
    for (const QString &message : std::as_const(g_messages))
        QVERIFY2(!message.contains(QStringLiteral("s3cret")), qPrintable(message));
}

void tst_ServiceLocator::fileRecordsArriveAsFiles()
{
    const QDateTime modified = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    m_gateway->setHandler([modified](const RemotingGateway::Call &) {
        RemotingGateway::Answer answer;
        // The record sits inside a list, so the conversion has to reach into the answer and not
        // only look at its top level.
        answer.result = QVariantList{
            QVariant::fromValue(ozo::amf::TypedObject{QStringLiteral("File"),
                                                      {{QStringLiteral("name"), QStringLiteral("slides.pdf")},
                                                       {QStringLiteral("size"), 2048.0},
                                                       {QStringLiteral("isDirectory"), false},
                                                       {QStringLiteral("modifiedDate"), modified},
                                                       {QStringLiteral("isAvailableOnline"), true}}})};
        return answer;
    });
    QVariant seen;
    bool answered = false;
    FileDelegate().getFiles(QStringLiteral("/repo/contents"))->addResultHandler([&](const QVariant &result) {
        seen = result;
        answered = true;
    });
    QTRY_VERIFY(answered);
    const QVariantList list = seen.toList();
    QCOMPARE(list.size(), 1);
    // The list stays a plain list, and each entry in it is expected to be a shared pointer to a
    // File.
    QCOMPARE(list.first().metaType(), QMetaType::fromType<QSharedPointer<File>>());
    const QSharedPointer<File> file = list.first().value<QSharedPointer<File>>();
    QCOMPARE(file->name(), QStringLiteral("slides.pdf"));
    // The size is a double, as numbers are in the answers.
    QCOMPARE(file->size(), 2048.0);
    // A date has to come through to the millisecond, as the same moment that was sent.
    QCOMPARE(file->modifiedDate(), modified);
    QVERIFY(file->isAvailableOnline());
}

void tst_ServiceLocator::aliasesAreTheRecordClassNames()
{
    // The alias is written down in two places, the remoting constants and the translator's
    // registration. They must stay equal, so renaming a record in one place alone fails here.
    QCOMPARE(QString(ozo::remoting::UserAlias), ObjectTranslator::aliasOf<User>());
    QCOMPARE(QString(ozo::remoting::FileAlias), ObjectTranslator::aliasOf<File>());
}

// Nothing is drawn, so an application object without a display is enough; it still supplies the
// event loop the network calls need.
QTEST_GUILESS_MAIN(tst_ServiceLocator)
#include "tst_ServiceLocator.moc"
