// quilo-server: the local class server for development, demos and tests.
#include "server/common/ServerLogging.h"
#include "server/common/ServerOptions.h"
#include "server/rtmp/ClassServer.h"
#include "server/storage/ClassRecorder.h"
#include "server/storage/PasswordHash.h"
#include "server/storage/Seed.h"
#include "server/storage/SessionPackage.h"
#include "server/web/WebOptions.h"
#include "server/web/WebServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

using namespace ozo::server;

namespace {

// A connected pair of sockets: the signal handler writes to end 1 and the event loop watches end
// 0. Both stay -1 until quitOnSignals() has made the pair.
int g_signalPipe[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls may be made. write() is one and
// quit() is not, so the handler just passes a byte to the event loop.
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &c, 1);
}

// SIGTERM and SIGINT end the event loop, so stored objects are saved and recordings closed.
void quitOnSignals(QCoreApplication *app)
{
    // Without the pair no handler is installed, and the signals keep their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [app] {
        char c = 0;
        // Takes the byte out, or the notifier would fire again for the same signal.
        [[maybe_unused]] const auto n = ::read(g_signalPipe[0], &c, 1);
        app->quit();
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // Lets many of the system calls a signal interrupts resume instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

// Takes the password from standard input, so it does not show among the process's arguments, and
// prints only the stored form. The return value is the exit code.
int hashPassword()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        std::fputs("cannot read standard input\n", stderr);
        return 1;
    }
    // Reads one line; the loop below then strips its end, so "abc" with CR LF becomes "abc".
    // Spaces are kept as part of the password.
    QByteArray password = in.readLine(4096);
    while (password.endsWith('\n') || password.endsWith('\r'))
        password.chop(1);
    if (password.isEmpty()) {
        std::fputs("no password on standard input\n", stderr);
        return 1;
    }
    const QString stored = PasswordHash::hash(QString::fromUtf8(password));
    if (stored.isEmpty()) {
        std::fputs("hashing failed\n", stderr);
        return 1;
    }
    QTextStream(stdout) << stored << Qt::endl;
    return 0;
}

int exportSession(const ServerOptions &options, const Seed &seed)
{
    const QString recordings = QDir(options.dataDir).filePath(QStringLiteral("recordings"));
    // The seed's own recording of a finished session, when the server has not put it in place yet.
    if (ClassRecorder::isSafeName(options.exportSession)) {
        // Only a name that passed the check becomes part of a path here. A session that is unknown
        // or still running is not installed, and the export goes on with what the data folder
        // holds.
        const SeedClassSession *s = seed.findSession(options.exportSession);
        if (s && !s->isRunning())
            ClassRecorder::install(
                QFileInfo(options.seedFile).absoluteDir().filePath(QStringLiteral("recordings/") + s->name()),
                QDir(recordings).filePath(s->name()));
    }
    QString error;
    const QString folder =
        SessionPackage::recordingFolder(recordings, options.exportSession, options.exportFile, &error);
    // Both steps report through the same error text. The || stops at an empty folder, so write()
    // is not called without one.
    if (folder.isEmpty() || !SessionPackage::write(folder, options.exportFile, &error)) {
        qCCritical(lcServer).noquote() << "export:" << error;
        return 1;
    }
    QTextStream(stdout) << "exported " << options.exportSession << " to " << options.exportFile << Qt::endl;
    return 0;
}

} // namespace

// Exit code 2 stands for bad options or a bad seed, 1 for a server that cannot start or a one-off
// job that failed; otherwise the event loop's code is returned.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quilo-server"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION_TEXT));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The local class server of quilo: RTMP (rtmp, rtmps, rtmpt) and the web side (http, https: login,\n"
        "server.xml, media-host lookup, remoting gateway, content repository) for class sessions from a seed file.\n"
        "When it listens it prints one line on standard output:\n"
        "  quilo-server ready rtmp=PORT rtmps=PORT rtmpt=PORT http=PORT https=PORT\n"
        "Clients given the data folder's ca.pem trust its rtmps and https certificate."));
    parser.addHelpOption();
    parser.addVersionOption();
    ServerOptions::addTo(parser);
    WebOptions::addTo(parser);
    parser.process(app);

    QString error;
    const auto options = ServerOptions::read(parser, &error);
    if (!options) {
        qCCritical(lcServer).noquote() << error;
        return 2;
    }
    // Needs neither the web options nor the seed, so it is handled before either is read.
    if (options->hashPassword)
        return hashPassword();
    auto webOptions = WebOptions::read(parser, *options, &error);
    if (!webOptions) {
        qCCritical(lcServer).noquote() << error;
        return 2;
    }

    auto seed = Seed::load(options->seedFile, &error);
    if (!seed) {
        qCCritical(lcServer).noquote() << "seed:" << error;
        return 2;
    }

    // The export opens no port. It must come before the class server is made, since the seed is
    // moved into that.
    if (!options->exportSession.isEmpty())
        return exportSession(*options, *seed);

    const QString repoDir = webOptions->repoDir;
    ClassServer server(*options, std::move(*seed));
    server.recorder().setContentFolder(repoDir);
    if (!server.start(&error)) {
        qCCritical(lcServer).noquote() << error;
        return 1;
    }
    // Declared after the class server it refers to, so it is also destroyed before it.
    WebServer web(std::move(*webOptions), server);
    if (!web.start(&error)) {
        qCCritical(lcServer).noquote() << error;
        return 1;
    }
    // Comes after both starts: until here a signal ends the process in the default way.
    quitOnSignals(&app);

    QString ready = QStringLiteral("quilo-server ready");
    for (const auto &[scheme, port] : server.listeningPorts() + web.listeningPorts())
        ready += QLatin1Char(' ') + scheme + QLatin1Char('=') + QString::number(port);
    QTextStream out(stdout);
    out << ready << Qt::endl; // endl flushes: scripts wait for this line

    const int code = app.exec();
    // The web side stops first, while the class server it was given is still up.
    web.stop();
    server.stop();
    return code;
}
