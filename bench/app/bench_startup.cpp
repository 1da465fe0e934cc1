// Launches the quilo program against the local class server and reports how long it takes from
// the start of the process to each area's shared state being reached, over several runs.
#include "support/LocalClassServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

/// One start of the program: the time to each "area connected" line, by area.
QMap<QString, qint64> runOnce(const LocalClassServer &server, const QString &username, int timeoutMs)
{
    const QString host = QStringLiteral("127.0.0.1:%1").arg(server.httpsPort());
    QProcess p;
    // Setting an environment replaces the inherited one entirely, so it starts as a copy of this
    // process's own.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The times are read from the program's standard error, so this category's info messages have
    // to be switched on.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("ozo.core.shared.info=true"));
    p.setProcessEnvironment(env);
    QMap<QString, qint64> connectedAtMs;
    // Holds the unfinished end of the output between reads. If "area conn" arrives first and
    // "ected chat" with its newline later, the line is matched only once it is whole.
    QByteArray pending;
    QElapsedTimer clock;
    static const QRegularExpression line(QStringLiteral("area connected (\\S+)"));
    QObject::connect(&p, &QProcess::readyReadStandardError, [&] {
        pending += p.readAllStandardError();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString text = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            const auto m = line.match(text);
            // Only the first line for an area counts; a later reconnect does not overwrite its
            // time.
            if (m.hasMatch() && !connectedAtMs.contains(m.captured(1)))
                connectedAtMs.insert(m.captured(1), clock.elapsed());
        }
    });
    // Started before the process, so creating and loading it is part of every figure.
    clock.start();
    p.start(QStringLiteral(OZO_QUILO_PROGRAM),
            {QStringLiteral("mode=live"), QStringLiteral("platform=web"), QStringLiteral("username=") + username,
             QStringLiteral("sessionid=1001"), QStringLiteral("protocol=https:"), QStringLiteral("host=") + host,
             QStringLiteral("--base-url"), QStringLiteral("https://%1/Quilo/").arg(host), QStringLiteral("--ca-file"),
             server.caFile()});
    // The program's areas: every one that the presentation layout shows asks for its object.
    const QStringList expected{QStringLiteral("global"), QStringLiteral("attendance"), QStringLiteral("media"),
                               QStringLiteral("chat"),   QStringLiteral("note"),       QStringLiteral("presenter")};
    // Events must be processed here for the reading handler above to run. The loop ends as soon as
    // all six areas have reported, or at the timeout.
    while (clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (std::all_of(expected.begin(), expected.end(), [&](const QString &a) { return connectedAtMs.contains(a); }))
            break;
    }
    // Asks politely first and kills after five seconds. The second wait returns at once if the
    // process has already ended, and otherwise lets the kill take effect before p is destroyed.
    p.terminate();
    if (!p.waitForFinished(5000))
        p.kill();
    p.waitForFinished(5000);
    // Marks an area that never connected with -1, so every run returns all the expected keys.
    for (const QString &a : expected)
        if (!connectedAtMs.contains(a))
            connectedAtMs.insert(a, -1);
    return connectedAtMs;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is no number gives 0 runs, and the summary then prints -1.
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    LocalClassServer server;
    if (!server.start({LocalClassServer::kWithoutLogin})) {
        std::fprintf(stderr, "server did not start: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    QMap<QString, QList<qint64>> byArea;
    QList<qint64> allConnected;
    for (int i = 0; i < runs; ++i) {
        // Alternates the role, starting with the teacher in run 1 and student1 in run 2.
        const auto times = runOnce(server, i % 2 ? QStringLiteral("student1") : QStringLiteral("teacher"), 20000);
        qint64 last = 0;
        bool complete = true;
        for (auto it = times.cbegin(); it != times.cend(); ++it) {
            byArea[it.key()] << it.value();
            if (it.value() < 0)
                complete = false;
            last = std::max(last, it.value());
        }
        // A run counts only when complete: times of 400, 650 and -1 give -1, not 650.
        allConnected << (complete ? last : -1);
        std::printf("run %d: every area connected after %lld ms\n", i + 1, complete ? (long long)last : -1LL);
    }
    // Takes its list by value because it sorts it. With an even count it picks the upper middle:
    // 300, 400, 500, 900 gives 500. Failed runs are -1, so they sort to the front and pull the
    // median down.
    auto median = [](QList<qint64> v) {
        std::sort(v.begin(), v.end());
        return v.isEmpty() ? -1 : v.at(v.size() / 2);
    };
    for (auto it = byArea.cbegin(); it != byArea.cend(); ++it)
        std::printf("  %-12s median %lld ms\n", qPrintable(it.key()), (long long)median(it.value()));
    std::printf("start to every area connected: median %lld ms over %d runs (goal: at most 1200 ms)\n",
                (long long)median(allConnected), runs);
    return 0;
}
