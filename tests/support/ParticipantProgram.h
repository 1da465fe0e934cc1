#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

class LocalClassServer;

/// The quilo program itself as one participant of class session 1001 on the local class server,
/// started from the web edition's launch parameters with the user's login token. Its log (standard
/// error, with the logging rules given) is read as the test waits for lines; it is stopped at the
/// latest when the object goes.
class ParticipantProgram
{
public:
    /// program: the built quilo (the test's OZO_QUILO_PROGRAM).
    explicit ParticipantProgram(const QString &program);
    ~ParticipantProgram();

    void start(LocalClassServer &server, const QString &username, const QString &loggingRules);
    /// Waits, with the event loop running, until the line stands in the log after the last line
    /// found; later waits look only at what comes after it. False when the program ends first or
    /// the time runs out.
    bool says(const QByteArray &line, int timeoutMs = 20000);
    /// All it logged so far.
    QByteArray log();
    /// Terminates it, and kills it when it lingers.
    void stop();

private:
    QString m_program;
    QProcess m_process;
    QByteArray m_log;
    qsizetype m_seen = 0;
};
