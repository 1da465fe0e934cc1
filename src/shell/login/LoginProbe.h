#pragma once

#include <QString>

#include <optional>

/// The web server named by the login probe's answer: scheme "_" host[:port] ["/" path...].
struct LoginProbeAnswer
{
    QString protocol; ///< the scheme with ":" appended, "http:" or "https:"
    QString host;     ///< the host name or address, with its port when the answer names one
    QString path;     ///< "/" and the first path segment, "/" for a bare "/", else "/Quilo"

    /// protocol "//" host path "/login.jsp?dest=app".
    QString loginAddress() const;
    /// protocol "//" host path "/assets/server.xml".
    QString configurationAddress() const;
    /// The origin the login page is served from: scheme, host and port.
    QString origin() const;
};

/// The login probe: its address for what the user typed, and the parsing of its answer.
class LoginProbe
{
public:
    static inline const QString DEFAULT_PATH = QStringLiteral("/Quilo");

    /// The probe's address for the server address typed on the start screen: "http://" is put in
    /// front when the text names no scheme; the server answers at its root. Empty for a text that
    /// is no http or https address.
    static QString probeAddress(const QString &typed);

    /// The answer parsed, or nothing when it is not one text "scheme_host[/path]" with the scheme
    /// http or https, a host name or address with an optional port, and a plain path segment.
    /// White space around the answer (a trailing line break) is dropped first.
    static std::optional<LoginProbeAnswer> parse(const QString &answer);
};
