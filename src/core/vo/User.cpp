#include "core/vo/User.h"

#include "core/util/AssignIfChanged.h"
#include "core/util/ObjectTranslator.h"
#include "core/vo/UserAssets.h"
#include "core/vo/UserRole.h"

User::User(QObject *parent) : QObject(parent) {}

User::User(const QVariantMap &record, QObject *parent) : QObject(parent)
{
    if (record.contains(QLatin1String("username")))
        setUsername(ObjectTranslator::toText(record.value(QStringLiteral("username"))));
    if (record.contains(QLatin1String("firstName")))
        setFirstName(ObjectTranslator::toText(record.value(QStringLiteral("firstName"))));
    if (record.contains(QLatin1String("lastName")))
        setLastName(ObjectTranslator::toText(record.value(QStringLiteral("lastName"))));
    if (record.contains(QLatin1String("gender")))
        setGender(ObjectTranslator::toInt(record.value(QStringLiteral("gender"))));
    if (record.contains(QLatin1String("role")))
        setRole(ObjectTranslator::toInt(record.value(QStringLiteral("role"))));
}

std::unique_ptr<User> User::extractFromObject(const QVariant &record)
{
    const std::optional<QVariantMap> fields = ObjectTranslator::fieldsOf(record);
    if (!fields)
        return nullptr;
    auto user = std::make_unique<User>();
    const auto text = [&](const char *name, void (User::*set)(const QString &)) {
        const QString key = QLatin1String(name);
        if (fields->contains(key))
            (user.get()->*set)(ObjectTranslator::toText(fields->value(key)));
    };
    const auto integer = [&](const char *name, void (User::*set)(int)) {
        const QString key = QLatin1String(name);
        if (fields->contains(key))
            (user.get()->*set)(ObjectTranslator::toInt(fields->value(key)));
    };
    text("username", &User::setUsername);
    text("firstName", &User::setFirstName);
    text("lastName", &User::setLastName);
    integer("role", &User::setRole);
    integer("gender", &User::setGender);
    text("emailAddress", &User::setEmailAddress);
    text("telNo", &User::setTelNo);
    text("cellNo", &User::setCellNo);
    text("address", &User::setAddress);
    integer("status", &User::setStatus);
    if (fields->contains(QLatin1String("institutionId")))
        user->setInstitutionId(ObjectTranslator::toNumber(fields->value(QStringLiteral("institutionId"))));
    text("institutionName", &User::setInstitutionName);
    const QVariant photo = fields->value(QStringLiteral("photo"));
    if (photo.metaType().id() == QMetaType::QByteArray)
        user->setPhoto(photo.toByteArray());
    return user;
}

bool User::isStudent() const
{
    return m_role == UserRole::STUDENT;
}

bool User::isTeacher() const
{
    return m_role == UserRole::TEACHER;
}

bool User::isAdmin() const
{
    return m_role == UserRole::ADMIN;
}

QString User::lastName() const
{
    const QString trimmed = m_lastName.trimmed();
    return trimmed.isNull() ? QStringLiteral("") : trimmed;
}

QString User::fullName() const
{
    return m_firstName + QLatin1Char(' ') + lastName();
}

void User::setInstitution(Institution *institution)
{
    if (m_institution == institution)
        return;
    m_institution = institution;
    Q_EMIT institutionChanged();
}

// The pictures are the same for every role and gender; assigning either sets them.
void User::updateIcons()
{
    const UserAssets *assets = UserAssets::getInstance();
    if (m_smallIcon != assets->USER24) {
        m_smallIcon = assets->USER24;
        Q_EMIT smallIconChanged();
    }
    if (m_largeIcon != assets->USER128) {
        m_largeIcon = assets->USER128;
        Q_EMIT largeIconChanged();
    }
}

void User::setUsername(const QString &username)
{
    if (!assignIfChanged(m_username, username))
        return;
    Q_EMIT usernameChanged();
}

void User::setFirstName(const QString &firstName)
{
    if (!assignIfChanged(m_firstName, firstName))
        return;
    Q_EMIT firstNameChanged();
    Q_EMIT fullNameChanged();
}

void User::setLastName(const QString &lastName)
{
    if (!assignIfChanged(m_lastName, lastName))
        return;
    Q_EMIT lastNameChanged();
    Q_EMIT fullNameChanged();
}

void User::setRole(int role)
{
    const bool changed = assignIfChanged(m_role, role);
    updateIcons();
    if (!changed)
        return;
    Q_EMIT roleChanged();
}

void User::setGender(int gender)
{
    const bool changed = assignIfChanged(m_gender, gender);
    updateIcons();
    if (!changed)
        return;
    Q_EMIT genderChanged();
}

void User::setEmailAddress(const QString &emailAddress)
{
    if (!assignIfChanged(m_emailAddress, emailAddress))
        return;
    Q_EMIT emailAddressChanged();
}

void User::setTelNo(const QString &telNo)
{
    if (!assignIfChanged(m_telNo, telNo))
        return;
    Q_EMIT telNoChanged();
}

void User::setCellNo(const QString &cellNo)
{
    if (!assignIfChanged(m_cellNo, cellNo))
        return;
    Q_EMIT cellNoChanged();
}

void User::setAddress(const QString &address)
{
    if (!assignIfChanged(m_address, address))
        return;
    Q_EMIT addressChanged();
}

void User::setStatus(int status)
{
    if (!assignIfChanged(m_status, status))
        return;
    Q_EMIT statusChanged();
}

void User::setInstitutionId(double institutionId)
{
    if (!assignIfChanged(m_institutionId, institutionId))
        return;
    Q_EMIT institutionIdChanged();
}

void User::setInstitutionName(const QString &institutionName)
{
    if (!assignIfChanged(m_institutionName, institutionName))
        return;
    Q_EMIT institutionNameChanged();
}

void User::setLatinFirstname(const QString &latinFirstname)
{
    if (!assignIfChanged(m_latinFirstname, latinFirstname))
        return;
    Q_EMIT latinFirstnameChanged();
}

void User::setLatinLastname(const QString &latinLastname)
{
    if (!assignIfChanged(m_latinLastname, latinLastname))
        return;
    Q_EMIT latinLastnameChanged();
}

void User::setPhoto(const QByteArray &photo)
{
    if (!assignIfChanged(m_photo, photo))
        return;
    Q_EMIT photoChanged();
}

void User::setClasses(const QVariantList &classes)
{
    if (!assignIfChanged(m_classes, classes))
        return;
    Q_EMIT classesChanged();
}

void User::setIsSelected(bool isSelected)
{
    if (!assignIfChanged(m_isSelected, isSelected))
        return;
    Q_EMIT isSelectedChanged();
}
