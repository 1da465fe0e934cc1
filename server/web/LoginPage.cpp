/*
 * Builds the small right-to-left HTML pages around logging in and reads the fields of the posted
 * form. The two form variants share formPage(), and page() wraps each body in the common frame.
 * Text from outside is escaped where it is put into markup, while page() inserts the body as it
 * is, so a new caller must escape its own parts.
 */
#include "server/web/LoginPage.h"

namespace ozo::server {

namespace {

QByteArray page(const QString &title, const QString &body)
{
    const QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"fa\" dir=\"rtl\">\n<head>\n"
                                        "<meta charset=\"utf-8\">\n"
                                        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                                        "<title>%1</title>\n</head>\n<body>\n%2</body>\n</html>\n")
                             .arg(title.toHtmlEscaped(), body);
    return html.toUtf8();
}

QString decodeFormText(QByteArray text)
{
    // Plus signs must become spaces before the percent codes are decoded, or an encoded plus would
    // be lost: "a+b%2Bc" gives "a b+c".
    text.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

} // namespace

namespace {

QByteArray formPage(const QString &action, const QString &username, const QString &alert)
{
    QString body;
    if (!alert.isEmpty())
        body += QStringLiteral("<p role=\"alert\">%1</p>\n").arg(alert);
    // The name is filled in again after a failed attempt; the password is not sent back.
    body += QStringLiteral("<form method=\"post\" action=\"%1\" autocomplete=\"off\">\n"
                           "<p><label for=\"username\">نام کاربری</label>\n"
                           "<input id=\"username\" name=\"username\" type=\"text\" value=\"%2\" required "
                           "autofocus></p>\n"
                           "<p><label for=\"password\">گذرواژه</label>\n"
                           "<input id=\"password\" name=\"password\" type=\"password\" required></p>\n"
                           "<p><button type=\"submit\">ورود</button></p>\n"
                           "</form>\n")
                .arg(action.toHtmlEscaped(), username.toHtmlEscaped());
    return page(LoginPage::kLoginTitle, body);
}

} // namespace

QByteArray LoginPage::form(const QString &action, const QString &username, bool refused)
{
    // The message leaves open which of the two was wrong, so it does not reveal whether the name
    // exists.
    return formPage(action, username, refused ? QStringLiteral("نام کاربری یا گذرواژه نادرست است") : QString());
}

QByteArray LoginPage::busy(const QString &action, const QString &username)
{
    return formPage(action, username, QStringLiteral("سرور اکنون مشغول است؛ چند لحظه دیگر دوباره تلاش کنید"));
}

QByteArray LoginPage::loggedIn(const QString &username, const QString &fullName, const QByteArray &token)
{
    QString body = QStringLiteral("<p>%1</p>\n").arg(fullName.toHtmlEscaped());
    if (!token.isEmpty()) {
        // The line is put together first and escaped as a whole below, so it shows exactly as it
        // must be typed. Without a token it is left out.
        const QString launch =
            QStringLiteral("username=%1 %2=%3").arg(username, kTokenParameter, QString::fromLatin1(token));
        body += QStringLiteral("<p>Launch the client with: <code id=\"launch\">%1</code></p>\n")
                    .arg(launch.toHtmlEscaped());
    }
    return page(username, body);
}

QByteArray LoginPage::neutral(const QString &loginAddress)
{
    return page(kNeutralTitle, QStringLiteral("<p><a href=\"%1\">ورود</a></p>\n").arg(loginAddress.toHtmlEscaped()));
}

QHash<QString, QString> LoginPage::formFields(const QByteArray &body)
{
    QHash<QString, QString> fields;
    // Split before decoding, so an encoded "&" or "=" stays part of its value. The first value of
    // a repeated name wins: "a=1&a=2&b&&c=x=y" gives a "1", b empty and c "x=y".
    for (const QByteArray &pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        const QString name = decodeFormText(eq < 0 ? pair : pair.left(eq));
        if (!fields.contains(name))
            fields.insert(name, eq < 0 ? QString() : decodeFormText(pair.mid(eq + 1)));
    }
    return fields;
}

} // namespace ozo::server
