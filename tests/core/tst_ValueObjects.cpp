/*
 * Checks the value records for users, sessions, files and institutions: when their properties
 * notify, how derived texts are built, and what is taken over from a variant map. The notification
 * test walks the properties through Qt's meta-object system, so it needs no list of them; the
 * other tests use the typed accessors. A slot ending in _data fills a table, and Qt Test then
 * calls the slot of the same name once per row. Records are local to a test, while singletons such
 * as UserAssets outlive it and are let go in cleanup().
 */
#include "core/util/Singletons.h"
#include "core/vo/ClassSession.h"
#include "core/vo/ClassType.h"
#include "core/vo/File.h"
#include "core/vo/Institution.h"
#include "core/vo/User.h"
#include "core/vo/UserAssets.h"
#include "core/vo/UserLite.h"
#include "core/vo/UserRole.h"

#include <QtTest>

#include <functional>
#include <memory>

using RecordFactory = std::function<QObject *()>;
// Qt Test stores table cells through the meta-type system, so a std::function type must be
// declared to it before it can be a column.
Q_DECLARE_METATYPE(RecordFactory)

namespace {

// A value of the property's type that differs from every record's default.
QVariant otherValue(const QMetaProperty &p, QObject *keepAlive)
{
    // Doubles get 2.5, which also differs from NaN, the value an unset number such as
    // ClassSession's id starts with.
    switch (p.metaType().id()) {
    case QMetaType::Int:
        return 7;
    case QMetaType::Double:
        return 2.5;
    case QMetaType::Bool:
        return true;
    case QMetaType::QString:
        return QStringLiteral("v");
    case QMetaType::QByteArray:
        return QByteArray("b");
    case QMetaType::QDateTime:
        // One second after the epoch, given in UTC so that the value doesn't depend on the time
        // zone of the machine.
        return QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC);
    case QMetaType::QVariantList:
        return QVariantList{1};
    case QMetaType::QVariant:
        // The property's own type is QVariant here, so the map is the payload and not the type the
        // property must have.
        return QVariant::fromValue(QVariantMap{{QStringLiteral("k"), 1}});
    default:
        // A pointer type has no constant in QMetaType::Type that a case label could name, so it is
        // compared at run time. The new object gets keepAlive as its parent and is deleted with
        // it.
        if (p.metaType() == QMetaType::fromType<Institution *>())
            return QVariant::fromValue(new Institution(keepAlive));
        // An invalid variant makes the caller's isValid() check fail with the property's name. A
        // property of a type not handled above therefore stops the test instead of being skipped;
        // add a case for it here.
        return {};
    }
}

} // namespace

// Qt Test finds the private slots by introspection and runs them in the order of declaration, so a
// new test needs no registration beyond being a slot here.
class tst_ValueObjects : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test function and after every row of a table, even when a
    // check failed, so singletons made during one row don't carry over to the next.
    void cleanup() { Singletons::releaseAll(); }

    // Every settable property notifies once on a change and stays silent on the same value.
    void settersNotifyOnChangeOnly_data()
    {
        QTest::addColumn<RecordFactory>("make");
        // The table holds factories, not objects, because a row is only data: the record is
        // created when the row runs and is freed at its end.
        QTest::newRow("User") << RecordFactory([] { return new User; });
        QTest::newRow("UserLite") << RecordFactory([] { return new UserLite; });
        QTest::newRow("ClassSession") << RecordFactory([] { return new ClassSession; });
        QTest::newRow("File") << RecordFactory([] { return new File; });
        QTest::newRow("Institution") << RecordFactory([] { return new Institution; });
    }
    void settersNotifyOnChangeOnly()
    {
        QFETCH(RecordFactory, make);
        // Deleting through the QObject base is correct because its destructor is virtual.
        std::unique_ptr<QObject> record(make());
        const QMetaObject *meta = record->metaObject();
        int checked = 0;
        // Starting at QObject's own property count skips the inherited objectName and leaves just
        // the properties the record classes declare.
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            // Read-only properties, such as User's fullName, are derived and have tests of their
            // own.
            if (!p.isWritable())
                continue;
            // Without a notify signal the spy below would have nothing to listen to, so this is
            // checked first.
            QVERIFY2(p.hasNotifySignal(), p.name());
            const QVariant value = otherValue(p, record.get());
            QVERIFY2(value.isValid(), p.name());
            // A fresh spy for each property starts from zero, so signals caused by properties
            // written earlier in the loop aren't counted.
            QSignalSpy spy(record.get(), p.notifySignal());
            QVERIFY2(p.write(record.get(), value), p.name());
            QVERIFY2(spy.count() == 1, p.name());
            // The same variant is written again, for a pointer property the very same pointer, and
            // the count must stay at 1.
            p.write(record.get(), value);
            QVERIFY2(spy.count() == 1, p.name());
            ++checked;
        }
        // Guards against passing without testing: if the properties stopped being declared as
        // writable, the loop would skip them and no other check would fail.
        QVERIFY(checked >= 6);
    }

    void lastNameTrimmedAndFullName_data()
    {
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("storedLastName");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("fullName");
        // Blanks and tabs are cut from both ends of the last name, so "  B \t" is read back as "B"
        // and the full name is "A B".
        QTest::newRow("blanks around") << QStringLiteral("A") << QStringLiteral("  B \t") << QStringLiteral("B")
                                       << QStringLiteral("A B");
        // The space between the two parts is put in even when one is missing, which gives "A "
        // here and " B" in the next row.
        QTest::newRow("unset") << QStringLiteral("A") << QString() << QStringLiteral("") << QStringLiteral("A ");
        QTest::newRow("no first name") << QString() << QStringLiteral("B") << QStringLiteral("B")
                                       << QStringLiteral(" B");
    }
    void lastNameTrimmedAndFullName()
    {
        QFETCH(QString, firstName);
        QFETCH(QString, storedLastName);
        QFETCH(QString, lastName);
        QFETCH(QString, fullName);
        User user;
        user.setFirstName(firstName);
        // A null text in the table means that the setter isn't called at all, so the row tests a
        // last name that was never assigned.
        if (!storedLastName.isNull())
            user.setLastName(storedLastName);
        QCOMPARE(user.lastName(), lastName);
        // QCOMPARE takes a null and an empty QString as equal, so the rule that lastName() never
        // hands out a null text needs its own check.
        QVERIFY(!user.lastName().isNull());
        QCOMPARE(user.fullName(), fullName);

        // The short record built from the user must show the same trimmed last name and the same
        // joined full name.
        const UserLite lite(&user);
        QCOMPARE(lite.lastName(), lastName);
        QCOMPARE(lite.fullName(), fullName);
    }

    void fullNameFollowsItsParts()
    {
        User user;
        QSignalSpy spy(&user, &User::fullNameChanged);
        user.setFirstName(QStringLiteral("A"));
        user.setLastName(QStringLiteral("B"));
        // One signal for each part that changed: fullName has no stored value of its own to
        // compare against.
        QCOMPARE(spy.count(), 2);
        // setProperty() returns false for a declared property that can't be written, and the next
        // line shows that the attempt left the name alone.
        QVERIFY(!user.setProperty("fullName", QStringLiteral("X Y")));
        QCOMPARE(user.fullName(), QStringLiteral("A B"));
    }

    void userLiteCopiesTheSixOrNothing()
    {
        User user;
        user.setFirstName(QStringLiteral("Sara"));
        user.setLastName(QStringLiteral(" Karimi "));
        user.setUsername(QStringLiteral("sara"));
        // The constant is read back below as the plain number 2, so this test also pins the
        // numeric value of the role.
        user.setRole(UserRole::TEACHER);
        user.setStatus(4);
        user.setGender(1);
        user.setEmailAddress(QStringLiteral("s@example.org"));
        const UserLite lite(&user);
        QCOMPARE(lite.firstName(), QStringLiteral("Sara"));
        QCOMPARE(lite.lastName(), QStringLiteral("Karimi"));
        QCOMPARE(lite.username(), QStringLiteral("sara"));
        QCOMPARE(lite.role(), 2);
        QCOMPARE(lite.status(), 4);
        QCOMPARE(lite.gender(), 1);

        // Built without a user, the record keeps its defaults: a null username and role 0.
        const UserLite empty;
        QVERIFY(empty.username().isNull());
        QCOMPARE(empty.role(), 0);
    }

    void rolePredicates_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("student");
        QTest::addColumn<bool>("teacher");
        QTest::addColumn<bool>("admin");
        QTest::newRow("anonymous") << UserRole::ANONTMOUS << false << false << false;
        QTest::newRow("student") << UserRole::STUDENT << true << false << false;
        QTest::newRow("teacher") << UserRole::TEACHER << false << true << false;
        QTest::newRow("admin") << UserRole::ADMIN << false << false << true;
        // The predicates test for one role each and don't follow rank: a superuser answers false
        // to all three, so code that wants to admit one must ask for that role separately.
        QTest::newRow("superuser is no admin") << UserRole::SUPERUSER << false << false << false;
    }
    void rolePredicates()
    {
        QFETCH(int, role);
        User user;
        user.setRole(role);
        // QTEST compares with the named column of the current row, so the expected values need no
        // QFETCH.
        QTEST(user.isStudent(), "student");
        QTEST(user.isTeacher(), "teacher");
        QTEST(user.isAdmin(), "admin");
    }

    // Assigning role or gender, even to the value it has, sets both pictures.
    void assigningRoleOrGenderSetsPictures_data()
    {
        QTest::addColumn<bool>("byRole");
        QTest::newRow("role") << true;
        QTest::newRow("gender") << false;
    }
    void assigningRoleOrGenderSetsPictures()
    {
        QFETCH(bool, byRole);
        User user;
        // The pictures start out empty, so the assignment below is what fills them.
        QVERIFY(user.smallIcon().isEmpty());
        QSignalSpy small(&user, &User::smallIconChanged);
        if (byRole)
            user.setRole(0);
        else
            user.setGender(0);
        // Assigning 0 is enough: the pictures are set as a side effect of the setter, whichever of
        // the two is called.
        QCOMPARE(user.smallIcon(), UserAssets::getInstance()->USER24);
        QCOMPARE(user.largeIcon(), UserAssets::getInstance()->USER128);
        QCOMPARE(small.count(), 1);
        // If both constants held the same text, the comparisons above couldn't tell the small
        // picture from the large one.
        QVERIFY(UserAssets::getInstance()->USER24 != UserAssets::getInstance()->USER128);
    }

    void userFromRecord()
    {
        // Numbers are given as doubles, and the integer properties must convert them: role 1.0
        // becomes 1 and status 4.0 becomes 4, while institutionId stays a double.
        const QVariantMap record{
            {QStringLiteral("username"), QStringLiteral("ali")},
            {QStringLiteral("password"), QStringLiteral("s3cret")},
            {QStringLiteral("firstName"), QStringLiteral("Ali")},
            {QStringLiteral("lastName"), QStringLiteral("Rezaei ")},
            {QStringLiteral("role"), 1.0},
            {QStringLiteral("gender"), 2.0},
            {QStringLiteral("emailAddress"), QStringLiteral("a@example.org")},
            {QStringLiteral("telNo"), QStringLiteral("1")},
            {QStringLiteral("cellNo"), QStringLiteral("2")},
            {QStringLiteral("address"), QStringLiteral("3")},
            {QStringLiteral("status"), 4.0},
            {QStringLiteral("institutionId"), 12.0},
            {QStringLiteral("institutionName"), QStringLiteral("U")},
            {QStringLiteral("latinFirstname"), QStringLiteral("Ali")},
            {QStringLiteral("photo"), QByteArray("\x89PNG", 4)},
        };
        // The factory hands over ownership, and a null pointer is its answer to input that is no
        // record.
        const std::unique_ptr<User> user = User::extractFromObject(record);
        QVERIFY(user);
        QCOMPARE(user->username(), QStringLiteral("ali"));
        QCOMPARE(user->lastName(), QStringLiteral("Rezaei"));
        QCOMPARE(user->role(), 1);
        QCOMPARE(user->gender(), 2);
        QCOMPARE(user->emailAddress(), QStringLiteral("a@example.org"));
        QCOMPARE(user->address(), QStringLiteral("3"));
        QCOMPARE(user->status(), 4);
        QCOMPARE(user->institutionId(), 12.0);
        QCOMPARE(user->institutionName(), QStringLiteral("U"));
        // The length 4 is passed explicitly on both sides, so the array is compared as raw bytes:
        // 0x89 followed by the three letters.
        QCOMPARE(user->photo(), QByteArray("\x89PNG", 4));
        QVERIFY(user->latinFirstname().isNull()); // not among the members it copies
        // The record has no picture member, so the small icon was set by assigning role or gender.
        QVERIFY(!user->smallIcon().isEmpty());
        // The record did carry a password, but User declares no such property, and property()
        // returns an invalid variant for an unknown name.
        QVERIFY(!user->property("password").isValid());

        QVariantMap textPhoto = record;
        // The photo is taken only from a byte array; a text in its place is dropped and not
        // converted, and the user is still created.
        textPhoto.insert(QStringLiteral("photo"), QStringLiteral("not bytes"));
        QVERIFY(User::extractFromObject(textPhoto)->photo().isEmpty());

        // An invalid variant and a plain text both give null, so callers must test the pointer
        // before using it.
        QVERIFY(!User::extractFromObject(QVariant()));
        QVERIFY(!User::extractFromObject(QStringLiteral("ali")));

        // The record constructor copies five members only.
        const User partial(record);
        QCOMPARE(partial.username(), QStringLiteral("ali"));
        QCOMPARE(partial.firstName(), QStringLiteral("Ali"));
        QCOMPARE(partial.lastName(), QStringLiteral("Rezaei"));
        QCOMPARE(partial.role(), 1);
        QCOMPARE(partial.gender(), 2);
        // The record holds status 4.0, yet the constructor leaves the default 0. Use
        // extractFromObject() where the remaining members matter.
        QCOMPARE(partial.status(), 0);
        QVERIFY(partial.emailAddress().isNull());
    }

    void sessionFromServerRow()
    {
        // The spelling of the keys is part of the contract: "EndTime" and "Type" begin with a
        // capital while their neighbours don't. The course code and group number are read from the
        // nested "classAdaptor" map.
        const QVariantMap row{
            {QStringLiteral("id"), 17.0},
            {QStringLiteral("classId"), 5.0},
            {QStringLiteral("mustBeginTime"), 1.0},
            {QStringLiteral("mustEndTime"), 2.0},
            {QStringLiteral("beginTime"), 3.0},
            {QStringLiteral("EndTime"), 4.0},
            {QStringLiteral("Type"), 2.0},
            {QStringLiteral("status"), 2.0},
            {QStringLiteral("weekNo"), 4.0},
            {QStringLiteral("sessionNoInWeek"), 1.0},
            {QStringLiteral("dateTime"), QStringLiteral("1402-01-05 10:00")},
            {QStringLiteral("courseName"), QStringLiteral("Physics")},
            {QStringLiteral("courseCode"), QStringLiteral("ignored")},
            {QStringLiteral("repositoryPath"), QStringLiteral("/c1")},
            {QStringLiteral("classAdaptor"),
             QVariantMap{{QStringLiteral("courseCode"), QStringLiteral("C1")}, {QStringLiteral("groupNo"), 3.0}}},
        };
        const ClassSession session(row);
        QCOMPARE(session.id(), 17.0);
        QCOMPARE(session.classId(), 5.0);
        QCOMPARE(session.mustBeginTime(), 1.0);
        QCOMPARE(session.mustEndTime(), 2.0);
        QCOMPARE(session.beginTime(), 3.0);
        QCOMPARE(session.endTime(), 4.0);
        QCOMPARE(session.type(), ClassType::COMPENSATORY);
        QCOMPARE(session.status(), 2);
        QCOMPARE(session.weekNo(), 4);
        QCOMPARE(session.sessionNoInWeek(), 1);
        QCOMPARE(session.datetime(), QStringLiteral("1402-01-05 10:00"));
        QCOMPARE(session.courseName(), QStringLiteral("Physics"));
        // The outer row holds a courseCode of its own, "ignored", and the nested one wins.
        QCOMPARE(session.courseCode(), QStringLiteral("C1"));
        QCOMPARE(session.groupNo(), 3);
        QCOMPARE(session.repositoryPath(), QStringLiteral("/c1"));
        // The name joins course code, group number and date text with underscores, so "C1", 3 and
        // the date text give this result.
        QCOMPARE(session.getName(), QStringLiteral("C1_3_1402-01-05 10:00"));
    }

    // Members spelt otherwise, or a missing class record, leave properties unset and never fail.
    void sessionRowWithMissingParts_data()
    {
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("name");
        const QVariantMap adaptor{{QStringLiteral("courseCode"), QStringLiteral("C1")},
                                  {QStringLiteral("groupNo"), 3.0}};
        // Keys are matched by exact case, so "endTime" and "type" are passed over and those two
        // properties stay unset, while the name is still built from the members that are spelt
        // right.
        QTest::newRow("lower-case EndTime and Type") << QVariantMap{{QStringLiteral("endTime"), 4.0},
                                                                    {QStringLiteral("type"), 1.0},
                                                                    {QStringLiteral("dateTime"), QStringLiteral("D")},
                                                                    {QStringLiteral("classAdaptor"), adaptor}}
                                                     << QStringLiteral("C1_3_D");
        // The name needs the class record: a date text alone gives an empty name and not a partial
        // one such as "_0_D".
        QTest::newRow("no class record") << QVariantMap{{QStringLiteral("dateTime"), QStringLiteral("D")}} << QString();
        QTest::newRow("class record null") << QVariantMap{{QStringLiteral("classAdaptor"), QVariant()},
                                                          {QStringLiteral("dateTime"), QStringLiteral("D")}}
                                           << QString();
        QTest::newRow("class record a text")
            << QVariantMap{{QStringLiteral("classAdaptor"), QStringLiteral("C1")}} << QString();
        QTest::newRow("empty row") << QVariantMap() << QString();
    }
    void sessionRowWithMissingParts()
    {
        QFETCH(QVariantMap, row);
        QFETCH(QString, name);
        const ClassSession session(row);
        // An unset double is NaN, which is unequal even to itself, so it has to be tested with
        // qIsNaN() and not with QCOMPARE. Unset integers such as type are 0.
        QVERIFY(qIsNaN(session.endTime()));
        QVERIFY(qIsNaN(session.id()));
        QCOMPARE(session.type(), 0);
        QCOMPARE(session.getName(), name);
        QCOMPARE(session.getName().isEmpty(), name.isEmpty());
    }

    void sessionNameFollowsProperties()
    {
        ClassSession session;
        QVERIFY(session.getName().isEmpty());
        session.setCourseCode(QStringLiteral("C1"));
        session.setGroupNo(3);
        session.setDatetime(QStringLiteral("D"));
        QCOMPARE(session.getName(), QStringLiteral("C1_3_D"));
        // Changing one part after the name has been read shows that it is worked out anew and not
        // kept from the first call.
        session.setGroupNo(4);
        QCOMPARE(session.getName(), QStringLiteral("C1_4_D"));
    }

    void sessionShortText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("weekNo");
        QTest::addColumn<int>("sessionNoInWeek");
        QTest::addColumn<QString>("text");
        // An ordinary session shows week and number within the week, so 4 and 2 give "4/2". A
        // compensatory one shows a letter and the number alone, leaving the week out.
        QTest::newRow("ordinary") << ClassType::ORDINARY << 4 << 2 << QStringLiteral("4/2");
        QTest::newRow("compensatory") << ClassType::COMPENSATORY << 4 << 1 << QStringLiteral("ج 1");
        QTest::newRow("unset type") << 0 << 4 << 2 << QStringLiteral("");
        // A type outside the known ones gives an empty text, the same as the unset type 0.
        QTest::newRow("unknown type") << 9 << 4 << 2 << QStringLiteral("");
    }
    void sessionShortText()
    {
        QFETCH(int, type);
        QFETCH(int, weekNo);
        QFETCH(int, sessionNoInWeek);
        ClassSession session;
        session.setType(type);
        session.setWeekNo(weekNo);
        session.setSessionNoInWeek(sessionNoInWeek);
        QTEST(session.toString(), "text");
    }

    void fileExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        // The extension is what follows the last point. With no point the whole name is returned,
        // so "README" is its own extension.
        QTest::newRow("last piece") << QStringLiteral("report.final.pdf") << QStringLiteral("pdf");
        QTest::newRow("no point") << QStringLiteral("README") << QStringLiteral("README");
        QTest::newRow("trailing point") << QStringLiteral("notes.") << QStringLiteral("");
        QTest::newRow("leading point") << QStringLiteral(".hidden") << QStringLiteral("hidden");
        QTest::newRow("unset") << QString() << QStringLiteral("");
    }
    void fileExtension()
    {
        QFETCH(QString, name);
        File file;
        QSignalSpy spy(&file, &File::extensionChanged);
        file.setName(name);
        QTEST(file.extension(), "extension");
        // The signal follows the change of the name and not of the result: "notes." leaves the
        // extension empty but still notifies once, while assigning an empty name to a new file is
        // no change.
        QCOMPARE(spy.count(), name.isEmpty() ? 0 : 1);
        QVERIFY(!file.setProperty("extension", QStringLiteral("x")));
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(tst_ValueObjects)
#include "tst_ValueObjects.moc"
