#include "core/util/ObjectTranslator.h"
#include "core/vo/ClassSession.h"
#include "core/vo/File.h"
#include "core/vo/User.h"
#include "core/vo/UserLite.h"
#include "protocol/amf/Amf0.h"
#include "protocol/amf/ClassRegistry.h"

#include <QtTest>

using ozo::amf::TypedObject;

namespace {

QVariantMap userRecord()
{
    return {
        {QStringLiteral("username"), QStringLiteral("ali")},
        {QStringLiteral("firstName"), QStringLiteral("Ali")},
        {QStringLiteral("lastName"), QStringLiteral("Rezaei")},
        {QStringLiteral("role"), 2.0},
        {QStringLiteral("gender"), 1.0},
        {QStringLiteral("emailAddress"), QStringLiteral("a@example.org")},
        {QStringLiteral("telNo"), QStringLiteral("021")},
        {QStringLiteral("cellNo"), QStringLiteral("0912")},
        {QStringLiteral("address"), QStringLiteral("Tehran")},
        {QStringLiteral("status"), 1.0},
        {QStringLiteral("institutionId"), 12.0},
        {QStringLiteral("institutionName"), QStringLiteral("U")},
        {QStringLiteral("latinFirstname"), QStringLiteral("Ali")},
        {QStringLiteral("latinLastname"), QStringLiteral("Rezaei")},
    };
}

// An AMF0 typed object written by hand, so the decoder meets exactly what a peer would send.
QByteArray typedObjectBytes(const QString &alias, const QVariantMap &fields)
{
    QByteArray plain = ozo::amf::encodeAmf0({fields});
    const QByteArray name = alias.toUtf8();
    QByteArray out;
    out.append(char(0x10));
    out.append(char(name.size() >> 8));
    out.append(char(name.size() & 0xff));
    out.append(name);
    out.append(plain.mid(1)); // the fields and the object end, without the anonymous marker
    return out;
}

QVariant decodeOne(const QByteArray &bytes)
{
    QVariantList values;
    ozo::amf::DecodeError error = ozo::amf::DecodeError::None;
    if (!ozo::amf::decodeAmf0(bytes, &values, &error) || values.size() != 1)
        return {};
    return values.first();
}

} // namespace

class tst_ObjectTranslator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ObjectTranslator::registerAliases(); }
    void cleanupTestCase() { ozo::amf::ClassRegistry::instance().clear(); }

    void userRoundTripThroughAmf0()
    {
        const std::unique_ptr<User> user = ObjectTranslator::objectToInstance<User>(userRecord());
        QVERIFY(user);
        QCOMPARE(user->username(), QStringLiteral("ali"));
        QCOMPARE(user->role(), 2);
        QCOMPARE(user->institutionId(), 12.0);
        QCOMPARE(ObjectTranslator::instanceToObject(user.get()).toMap().value(QStringLiteral("latinLastname")),
                 QVariant(QStringLiteral("Rezaei")));

        // Written as a typed object under its alias...
        const QSharedPointer<User> shared(ObjectTranslator::objectToInstance<User>(userRecord()).release());
        const QByteArray bytes = ozo::amf::encodeAmf0({QVariant::fromValue(shared)});
        QVERIFY(bytes.startsWith(QByteArray("\x10\x00\x04User", 7)));

        // ...and read back as a User with the same fields.
        const QVariant decoded = decodeOne(bytes);
        QCOMPARE(decoded.metaType(), QMetaType::fromType<QSharedPointer<User>>());
        const QSharedPointer<User> back = decoded.value<QSharedPointer<User>>();
        QVERIFY(back);
        QCOMPARE(back->fullName(), QStringLiteral("Ali Rezaei"));

        QVariantMap expected = userRecord();
        expected.insert(QStringLiteral("photo"), QByteArray());
        QVariantMap plain = ObjectTranslator::instanceToObject(back.data()).toMap();
        QCOMPARE(plain.keys(), expected.keys());
        QCOMPARE(plain.value(QStringLiteral("photo")).toByteArray(), QByteArray());
        plain.remove(QStringLiteral("photo"));
        expected.remove(QStringLiteral("photo"));
        QCOMPARE(plain, expected);

        // The decoded pointer re-types like any record.
        const std::unique_ptr<User> copy = ObjectTranslator::objectToInstance<User>(decoded);
        QVERIFY(copy);
        QCOMPARE(copy->username(), QStringLiteral("ali"));
    }

    // The password the server sends is dropped on decoding: no property, no record, no bytes hold it.
    void passwordDropped()
    {
        QVariantMap fields = userRecord();
        fields.insert(QStringLiteral("password"), QStringLiteral("s3cret-pw"));
        const QVariant decoded = decodeOne(typedObjectBytes(QStringLiteral("User"), fields));
        const QSharedPointer<User> user = decoded.value<QSharedPointer<User>>();
        QVERIFY(user);
        QCOMPARE(user->username(), QStringLiteral("ali"));
        QVERIFY(!user->property("password").isValid());
        QVERIFY(user->dynamicPropertyNames().isEmpty());

        QVERIFY(!ObjectTranslator::instanceToObject(user.data()).toMap().contains(QStringLiteral("password")));
        QVERIFY(!ozo::amf::encodeAmf0({decoded}).contains("s3cret-pw"));

        const std::unique_ptr<User> fromPlain = ObjectTranslator::objectToInstance<User>(fields);
        QVERIFY(!ObjectTranslator::instanceToObject(fromPlain.get()).toMap().contains(QStringLiteral("password")));
    }

    // Only the registered record aliases become instances; any other alias keeps its plain form.
    void unknownAliasStaysPlain_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::newRow("foreign class name") << QStringLiteral("flash.utils.Proxy");
        QTest::newRow("a Qt class") << QStringLiteral("QObject");
        QTest::newRow("case differs") << QStringLiteral("user");
        QTest::newRow("package prefix") << QStringLiteral("vo.User");
        QTest::newRow("empty") << QString();
    }
    void unknownAliasStaysPlain()
    {
        QFETCH(QString, alias);
        QVariantMap fields = userRecord();
        fields.insert(QStringLiteral("password"), QStringLiteral("pw"));
        const QVariant decoded = decodeOne(typedObjectBytes(alias, fields));
        QCOMPARE(decoded.metaType(), QMetaType::fromType<TypedObject>());
        const TypedObject typed = decoded.value<TypedObject>();
        QCOMPARE(typed.alias, alias);
        QCOMPARE(typed.fields.value(QStringLiteral("username")), QVariant(QStringLiteral("ali")));
        // It re-encodes as it came.
        QCOMPARE(ozo::amf::encodeAmf0({decoded}), typedObjectBytes(alias, fields));
    }

    void registeredAliasesAreTheRecords()
    {
        const auto &registry = ozo::amf::ClassRegistry::instance();
        for (const char *alias : {"User", "UserLite", "ClassSession", "File", "Institution"})
            QVERIFY2(registry.contains(QLatin1String(alias)), alias);
        QCOMPARE(ObjectTranslator::aliasOf<ClassSession>(), QStringLiteral("ClassSession"));
    }

    // A member whose value does not fit its property leaves the default, never a lossy conversion.
    void wrongTypedMembersKeepDefaults_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("role as text") << QStringLiteral("role") << QVariant(QStringLiteral("teacher")) << QVariant(0);
        QTest::newRow("role not finite") << QStringLiteral("role") << QVariant(qInf()) << QVariant(0);
        QTest::newRow("role fraction cut") << QStringLiteral("role") << QVariant(2.9) << QVariant(2);
        QTest::newRow("role beyond 32 bits wraps") << QStringLiteral("role") << QVariant(4294967298.0) << QVariant(2);
        QTest::newRow("name as record") << QStringLiteral("username") << QVariant(QVariantMap{{QStringLiteral("x"), 1}})
                                        << QVariant(QString());
        QTest::newRow("name as number") << QStringLiteral("username") << QVariant(42.0)
                                        << QVariant(QStringLiteral("42"));
        QTest::newRow("photo as text") << QStringLiteral("photo") << QVariant(QStringLiteral("abc"))
                                       << QVariant(QByteArray());
        QTest::newRow("id as text") << QStringLiteral("institutionId") << QVariant(QStringLiteral("x"))
                                    << QVariant(qQNaN());
        QTest::newRow("null name") << QStringLiteral("username") << QVariant() << QVariant(QString());
    }
    void wrongTypedMembersKeepDefaults()
    {
        QFETCH(QString, member);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        const std::unique_ptr<User> user = ObjectTranslator::objectToInstance<User>(QVariantMap{{member, value}});
        QVERIFY(user);
        const QVariant actual = user->property(member.toLatin1().constData());
        if (expected.metaType().id() == QMetaType::Double && qIsNaN(expected.toDouble()))
            QVERIFY(qIsNaN(actual.toDouble()));
        else
            QCOMPARE(actual, expected);
    }

    void notARecordGivesNothing_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("null") << QVariant();
        QTest::newRow("text") << QVariant(QStringLiteral("ali"));
        QTest::newRow("number") << QVariant(1.0);
        QTest::newRow("list") << QVariant(QVariantList{userRecord()});
        QTest::newRow("another record class") << QVariant::fromValue(QSharedPointer<File>(new File));
    }
    void notARecordGivesNothing()
    {
        QFETCH(QVariant, value);
        QVERIFY(!ObjectTranslator::objectToInstance<User>(value));
        QVERIFY(!User::extractFromObject(value));
    }

    // What goes on the wire for the connect call: exactly the stored members.
    void sentRecordsHoldTheirStoredMembers()
    {
        User user;
        user.setUsername(QStringLiteral("ali"));
        user.setRole(2);
        user.setIsSelected(true);
        const UserLite lite(&user);
        QStringList liteKeys = ObjectTranslator::instanceToObject(&lite).toMap().keys();
        liteKeys.sort();
        QCOMPARE(liteKeys,
                 (QStringList{QStringLiteral("firstName"), QStringLiteral("gender"), QStringLiteral("lastName"),
                              QStringLiteral("role"), QStringLiteral("status"), QStringLiteral("username")}));
        const QVariantMap liteRecord = ObjectTranslator::instanceToObject(&lite).toMap();
        QVERIFY(!liteRecord.value(QStringLiteral("firstName")).isValid()); // unset text goes as null
        QCOMPARE(liteRecord.value(QStringLiteral("lastName")), QVariant(QStringLiteral("")));

        const QVariantMap userKeys = ObjectTranslator::instanceToObject(&user).toMap();
        for (const char *transient : {"isSelected", "fullName", "classes", "institution", "smallIcon", "objectName"})
            QVERIFY2(!userKeys.contains(QLatin1String(transient)), transient);

        ClassSession session;
        session.setCourseCode(QStringLiteral("C1"));
        const QVariantMap sessionRecord = ObjectTranslator::instanceToObject(&session).toMap();
        QCOMPARE(sessionRecord.size(), 15);
        QVERIFY(qIsNaN(sessionRecord.value(QStringLiteral("endTime")).toDouble()));
        const QSharedPointer<ClassSession> back =
            decodeOne(ozo::amf::encodeAmf0({QVariant::fromValue(QSharedPointer<ClassSession>(
                          ObjectTranslator::objectToInstance<ClassSession>(sessionRecord).release()))}))
                .value<QSharedPointer<ClassSession>>();
        QVERIFY(back);
        QCOMPARE(back->courseCode(), QStringLiteral("C1"));
        QVERIFY(qIsNaN(back->endTime()));

        QVERIFY(!ObjectTranslator::instanceToObject(nullptr).isValid());
    }
};

QTEST_GUILESS_MAIN(tst_ObjectTranslator)
#include "tst_ObjectTranslator.moc"
