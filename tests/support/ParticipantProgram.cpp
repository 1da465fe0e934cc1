#include "support/ParticipantProgram.h"

#include "support/LocalClassServer.h"

#include <QElapsedTimer>
#include <QSignalSpy>

ParticipantProgram::ParticipantProgram(const QString &program) : m_program(program)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
}

ParticipantProgram::~ParticipantProgram()
{
    stop();
}

void ParticipantProgram::start(LocalClassServer &server, const QString &username, const QString &loggingRules)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
    m_process.setProcessEnvironment(env);
    const QString host = QStringLiteral("127.0.0.1:%1").arg(server.httpsPort());
    m_process.start(
        m_program, {QStringLiteral("mode=live"), QStringLiteral("platform=web"), QStringLiteral("username=") + username,
                    QStringLiteral("sessionid=1001"), QStringLiteral("protocol=https:"), QStringLiteral("host=") + host,
                    QStringLiteral("logintoken=") + server.loginToken(username), QStringLiteral("--base-url"),
                    QStringLiteral("https://%1/Quilo/").arg(host), QStringLiteral("--ca-file"), server.caFile()});
}

bool ParticipantProgram::says(const QByteArray &line, int timeoutMs)
{
    // The event loop runs while waiting: a participant in the test's own process needs it too.
    QSignalSpy output(&m_process, &QProcess::readyReadStandardError);
    QSignalSpy ended(&m_process, &QProcess::finished);
    QElapsedTimer t;
    t.start();
    for (;;) {
        m_log += m_process.readAllStandardError();
        const qsizetype at = m_log.indexOf(line, m_seen);
        if (at >= 0) {
            m_seen = at + line.size();
            return true;
        }
        const qint64 left = timeoutMs - t.elapsed();
        if (m_process.state() == QProcess::NotRunning || !ended.isEmpty() || left <= 0)
            return false;
        output.wait(int(left));
    }
}

QByteArray ParticipantProgram::log()
{
    m_log += m_process.readAllStandardError();
    return m_log;
}

void ParticipantProgram::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}
