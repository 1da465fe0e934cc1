/*
 * Checks the two text steps of finding a server's login page: making the probe address from what
 * the user typed, and reading the server's answer. An answer has the form scheme_host, with an
 * optional port and path, and is split into protocol, host and path, from which the login and
 * configuration addresses are joined. An answer that does not fit gives no value at all rather
 * than a partly filled one. Most rows are such refusals.
 */
#include "shell/login/LoginProbe.h"

#include <QTest>
#include <QUrl>

class tst_LoginProbe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void probeAddress_data();
    void probeAddress();
};

void tst_LoginProbe::parse_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("login");

    auto ok = [](const char *row, const QString &answer, const QString &protocol, const QString &host,
                 const QString &path,
                 const QString &login) { QTest::newRow(row) << answer << true << protocol << host << path << login; };
    auto bad = [](const char *row, const QString &answer) {
        // The four expected parts stay empty, because parse() returns before it compares them.
        QTest::newRow(row) << answer << false << QString() << QString() << QString() << QString();
    };

    // Without a slash after the host the path falls back to /Quilo.
    ok("host only, default path", QStringLiteral("https_class.example.org"), QStringLiteral("https:"),
       QStringLiteral("class.example.org"), QStringLiteral("/Quilo"),
       QStringLiteral("https://class.example.org/Quilo/login.jsp?dest=app"));
    ok("host and port with path", QStringLiteral("http_127.0.0.1:8080/Quilo"), QStringLiteral("http:"),
       QStringLiteral("127.0.0.1:8080"), QStringLiteral("/Quilo"),
       QStringLiteral("http://127.0.0.1:8080/Quilo/login.jsp?dest=app"));
    // Only the first path segment is kept, so /app/extra becomes /app.
    ok("second segment dropped", QStringLiteral("https_h.example/app/extra"), QStringLiteral("https:"),
       QStringLiteral("h.example"), QStringLiteral("/app"), QStringLiteral("https://h.example/app/login.jsp?dest=app"));
    // A lone slash counts as a given path, so the default is not used. The path is joined as it
    // stands, and "/" followed by "/login.jsp" gives the double slash.
    ok("bare slash gives root path", QStringLiteral("http_h.example/"), QStringLiteral("http:"),
       QStringLiteral("h.example"), QStringLiteral("/"), QStringLiteral("http://h.example//login.jsp?dest=app"));
    ok("trailing line break trimmed", QStringLiteral("https_h.example/Quilo\r\n"), QStringLiteral("https:"),
       QStringLiteral("h.example"), QStringLiteral("/Quilo"),
       QStringLiteral("https://h.example/Quilo/login.jsp?dest=app"));
    ok("ipv6 with port", QStringLiteral("http_[::1]:9000"), QStringLiteral("http:"), QStringLiteral("[::1]:9000"),
       QStringLiteral("/Quilo"), QStringLiteral("http://[::1]:9000/Quilo/login.jsp?dest=app"));
    // A percent sign starts an escape in an address, so the one before the zone is written as %25,
    // and the host part already holds that form.
    ok("ipv6 with a zone", QStringLiteral("http_[fe80::1%eth0]:8080/Quilo"), QStringLiteral("http:"),
       QStringLiteral("[fe80::1%25eth0]:8080"), QStringLiteral("/Quilo"),
       QStringLiteral("http://[fe80::1%25eth0]:8080/Quilo/login.jsp?dest=app"));

    bad("no underscore", QStringLiteral("https//h.example"));
    // The underscore separates scheme from host, so a host with one of its own cannot be told
    // apart and is refused.
    bad("three parts", QStringLiteral("https_h_example"));
    bad("leading underscore", QStringLiteral("_h.example"));
    bad("other scheme", QStringLiteral("javascript_alert(1)"));
    bad("file scheme", QStringLiteral("file_localhost/etc"));
    // The scheme is compared with case, so only the lower-case form is accepted.
    bad("upper-case scheme", QStringLiteral("HTTPS_h.example"));
    bad("empty host", QStringLiteral("https_"));
    bad("empty host with path", QStringLiteral("https_/Quilo"));
    bad("user info", QStringLiteral("https_user@h.example"));
    // Ports end at 65535.
    bad("port out of range", QStringLiteral("https_h.example:70000"));
    bad("port not a number", QStringLiteral("https_h.example:80a"));
    bad("query in path", QStringLiteral("https_h.example/Quilo?x=1"));
    bad("parent step as path", QStringLiteral("https_h.example/.."));
    bad("space in host", QStringLiteral("https_h example"));
    // White space is trimmed only at the end of the whole answer. In many patterns "$" also
    // matches before a last line feed, so this row and the next two end the host, the path segment
    // and the port with one.
    bad("line feed ending the host", QStringLiteral("https_h.example\n/Quilo"));
    bad("line feed ending the path segment", QStringLiteral("https_h.example/Quilo\n/x"));
    bad("line feed ending the port", QStringLiteral("https_h.example:8443\n"
                                                    "/Quilo"));
    bad("ipv6 with an empty zone", QStringLiteral("http_[::%]"));
    bad("ipv6 with an empty zone and a port", QStringLiteral("http_[::1%]:9000"));
    bad("ipv6 with a space inside", QStringLiteral("http_[:: 1]/Quilo"));
    bad("ipv6 with a space in front and a port", QStringLiteral("http_[ ::1]:8080/Quilo"));
    bad("ipv6 with text after a NUL", QStringLiteral("http_[::1") + QChar(0) + QStringLiteral("x]"));
    // Read as a C string this would end at the NUL and look like the valid answer http_h.example,
    // so the check must cover the full length.
    bad("NUL after the host", QStringLiteral("http_h.example") + QChar(0) + QStringLiteral("/Quilo"));
    bad("html page", QStringLiteral("<html><body>Not found</body></html>"));
    bad("empty", QString());
}

void tst_LoginProbe::parse()
{
    QFETCH(QString, answer);
    QFETCH(bool, accepted);

    const std::optional<LoginProbeAnswer> a = LoginProbe::parse(answer);
    QCOMPARE(a.has_value(), accepted);
    // A refused answer holds no value, so nothing below may look into it.
    if (!accepted)
        return;
    QTEST(a->protocol, "protocol");
    QTEST(a->host, "host");
    QTEST(a->path, "path");
    QTEST(a->loginAddress(), "login");
    // Strict mode refuses bad characters instead of repairing them. Together with the unchanged
    // text from toString() below, this shows that QUrl reads the address exactly as it was joined.
    const QUrl login(a->loginAddress(), QUrl::StrictMode);
    QVERIFY2(login.isValid(), qPrintable(login.errorString()));
    QCOMPARE(login.toString(), a->loginAddress());
    // The protocol holds its colon but not the slashes, so these are added between it and the
    // host.
    QCOMPARE(a->configurationAddress(),
             a->protocol + QStringLiteral("//") + a->host + a->path + QStringLiteral("/assets/server.xml"));
}

void tst_LoginProbe::probeAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("probe");

    // Without a scheme http is assumed, and the probe goes to the root of the host.
    QTest::newRow("bare host") << QStringLiteral("class.example.org") << QStringLiteral("http://class.example.org/");
    QTest::newRow("host and port") << QStringLiteral(" 127.0.0.1:8080 ") << QStringLiteral("http://127.0.0.1:8080/");
    // A typed https is kept, but the path is cut back to "/", since the server's answer supplies
    // the path.
    QTest::newRow("https kept, path dropped")
        << QStringLiteral("https://h.example/Quilo/x") << QStringLiteral("https://h.example/");
    QTest::newRow("empty") << QString() << QString();
    // An address that cannot be used gives an empty text, the same as empty input.
    QTest::newRow("other scheme") << QStringLiteral("ftp://h.example") << QString();
    QTest::newRow("user info refused") << QStringLiteral("http://u:p@h.example") << QString();
}

void tst_LoginProbe::probeAddress()
{
    QFETCH(QString, typed);
    QTEST(LoginProbe::probeAddress(typed), "probe");
}

QTEST_GUILESS_MAIN(tst_LoginProbe)
#include "tst_LoginProbe.moc"
