#pragma once

#include <QString>

namespace ozo::server {

/// A user of the seed. The password is only ever held in its stored (hashed) form.
struct SeedUser
{
    /// Role codes, as the client's records number them.
    static constexpr int kStudent = 1;
    static constexpr int kTeacher = 2;
    static constexpr int kAdministrator = 3;
    static constexpr int kSuperUser = 4;

    double id = 0;
    QString username;
    QString firstName;
    QString lastName;
    int role = 0;
    int gender = 0;
    int status = 0;
    QString passwordHash; ///< empty: the user cannot log in on the web side
    QString emailAddress;
    QString telNo;
    QString cellNo;
    QString address;
    QString latinFirstname;
    QString latinLastname;
    double institutionId = 0;

    /// Administrators and super-users may join any class session.
    bool isAdministrator() const { return role >= kAdministrator; }
};

} // namespace ozo::server
