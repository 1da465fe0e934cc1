#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace ozo::server {

/// The pages of the web side's login: the form (titled "Quilo-ورود", also after refused
/// credentials), the page after a login (titled with the user name, which the client's login view
/// takes as the login) and the neutral page titled "Quilo". Every text put into a page is escaped.
class LoginPage
{
public:
    static inline const QString kLoginTitle = QStringLiteral("Quilo-ورود");
    static inline const QString kNeutralTitle = QStringLiteral("Quilo");

    /// The form posting username and password back to action; refused adds the failure line and
    /// keeps the user name typed.
    static QByteArray form(const QString &action, const QString &username = {}, bool refused = false);
    /// The form again with a line that asks to try once more: the server has too many logins to
    /// check just now.
    static QByteArray busy(const QString &action, const QString &username = {});
    /// The launch parameter that hands a login's token to a client started from this page.
    static inline const QString kTokenParameter = QStringLiteral("logintoken");

    /// The page of a logged-in user: its title is the user name; it shows the launch parameters
    /// (user name and login token) that a client started for this user is to be given.
    static QByteArray loggedIn(const QString &username, const QString &fullName, const QByteArray &token = {});
    /// The application's home page, with a link to the login page.
    static QByteArray neutral(const QString &loginAddress);

    /// The fields of an application/x-www-form-urlencoded body ("+" is a blank, %XX a byte, UTF-8);
    /// a name given twice keeps its first value.
    static QHash<QString, QString> formFields(const QByteArray &body);
};

} // namespace ozo::server
