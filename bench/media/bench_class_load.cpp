// A whole class on this machine: the teacher and 29 students, each a `quilo` program offscreen with
// the synthetic capture, against the local class server. Measures every client's resident memory
// and CPU share twice: idle (nobody publishes, speaks or draws) and while five participants (the
// teacher and four students, on connections of this program) publish camera and microphone, which
// every client then plays. The publishers are five more teachers of the session on this program's
// own connections: a user's second connection ends his first, and a client publishes only when its
// user chooses to. Prints one line per client and a summary per phase, with the load average of the
// machine. A program, not a test.
// With --client-platform xcb the clients draw into real windows on an Xvfb display this program starts,
// with the machine's default OpenGL renderer, so the window's own cost shows; each client's chosen
// scene-graph backend is printed. Watching one 640x480 camera there:
//     bench_class_load --client-platform xcb --clients 1 --publishers 1 --preset 2
// Usage: bench_class_load [--clients N] [--publishers N] [--preset N] [--client-platform offscreen|xcb]
//                         [--settle S] [--seconds S]
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/net/RtmpNetConnection.h"
#include "media/engine/ILiveStream.h"
#include "media/engine/MediaClock.h"
#include "media/engine/RtmpLiveStream.h"
#include "media/engine/synthetic/SyntheticCaptureBackend.h"
#include "media/model/CameraDelegate.h"
#include "support/LocalClassServer.h"

#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Used both in the arguments of the publishers' connections and in their stream names.
const QString kSessionName = QStringLiteral("PHY101_1_1402-07-08-10-00");

// Runs an event loop instead of sleeping. The publishers' connections and streams live in this
// process, and a blocked thread would stop their sockets and timers while the clients are being
// measured.
void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Tests the condition before the first wait and then about every 50 ms, so success can be noticed
// up to 50 ms late. The final test still counts a condition that came true during the last wait.
bool waitFor(const std::function<bool()> &done, int ms)
{
    const qint64 end = MediaClock::nowMs() + ms;
    while (!done() && MediaClock::nowMs() < end)
        wait(50);
    return done();
}

// The index ties everything about a client together: its login token, its process, its log files
// and its line in the report. Index 0 is the teacher and index 7 is student7.
QString username(int i)
{
    return i == 0 ? QStringLiteral("teacher") : QStringLiteral("student%1").arg(i);
}

// Counts from 1, so index 0 is publisher1.
QString publisherName(int i)
{
    return QStringLiteral("publisher%1").arg(i + 1);
}

/// The demo seed with students up to student<n - 1> and the publishers as teachers, all with the
/// demo password.
bool writeSeed(const QString &demo, const QString &out, int clients, int publishers)
{
    QFile in(demo);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QJsonObject seed = QJsonDocument::fromJson(in.readAll()).object();
    QJsonArray users = seed.value(QStringLiteral("users")).toArray();
    QJsonObject model, teacherModel;
    // Ends up as the highest id in the seed and is raised before each use: if the highest is 12,
    // the first added user gets 13.
    int nextId = 0;
    // Also picks the two users that serve as templates. Copies keep every field that is not
    // replaced below, the password among them.
    for (const QJsonValue &u : users) {
        nextId = std::max(nextId, u.toObject().value(QStringLiteral("id")).toInt());
        if (u.toObject().value(QStringLiteral("username")).toString() == QLatin1String("student1"))
            model = u.toObject();
        if (u.toObject().value(QStringLiteral("username")).toString() == QLatin1String("teacher"))
            teacherModel = u.toObject();
    }
    QJsonArray teachers{username(0)};
    // Each publisher is a teacher with his own id and names. The email address is dropped so that
    // the copies do not all carry the same one.
    for (int i = 0; i < publishers; ++i) {
        QJsonObject user = teacherModel;
        user.insert(QStringLiteral("id"), ++nextId);
        user.insert(QStringLiteral("username"), publisherName(i));
        user.insert(QStringLiteral("firstName"), QStringLiteral("P%1").arg(i + 1));
        user.insert(QStringLiteral("latinFirstname"), QStringLiteral("P%1").arg(i + 1));
        user.remove(QStringLiteral("emailAddress"));
        users.append(user);
        teachers.append(publisherName(i));
    }
    QJsonArray students;
    // Starts at 1 because client 0 is the teacher, so 30 clients need student1 to student29.
    // Students already in the seed are only listed; the others are copied from student1.
    for (int i = 1; i < clients; ++i) {
        const QString name = username(i);
        bool known = false;
        for (const QJsonValue &u : users)
            known = known || u.toObject().value(QStringLiteral("username")).toString() == name;
        if (!known) {
            QJsonObject user = model;
            user.insert(QStringLiteral("id"), ++nextId);
            user.insert(QStringLiteral("username"), name);
            user.insert(QStringLiteral("firstName"), QStringLiteral("S%1").arg(i));
            user.insert(QStringLiteral("latinFirstname"), QStringLiteral("S%1").arg(i));
            users.append(user);
        }
        students.append(name);
    }
    // Qt's JSON values are copies, so each changed part has to be put back into its parent: the
    // users here, and below the session into its array and the array into the seed.
    seed.insert(QStringLiteral("users"), users);
    QJsonArray sessions = seed.value(QStringLiteral("classSessions")).toArray();
    // Only the first session is changed. Its student and teacher lists are replaced, not extended.
    QJsonObject first = sessions.at(0).toObject();
    first.insert(QStringLiteral("students"), students);
    first.insert(QStringLiteral("teachers"), teachers);
    sessions.replace(0, first);
    seed.insert(QStringLiteral("classSessions"), sessions);
    QFile file(out);
    // True only if the file opened and bytes were written; write returns -1 on failure.
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(seed).toJson()) > 0;
}

struct Sample
{
    // Adds up from the start of the process, so only the difference between two samples says
    // anything about load.
    qint64 cpuTicks = 0;
    // The level at the moment of sampling, which can be used as it is.
    qint64 rssKb = 0;
};

/// CPU ticks and resident memory of a process and its direct children.
Sample sample(qint64 pid)
{
    Sample s;
    // Walks all of /proc, because a process's entry names its parent but children have to be
    // searched for. Names that are not numbers are not processes.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 p = entry.toLongLong(&number);
        if (!number)
            continue;
        // A process may end between the listing and this open; it is then left out.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(p));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // The program name stands in parentheses and may itself contain spaces or parentheses, so
        // the line is cut after the last one. "42 (a b) S 7 ..." becomes "S 7 ...", where index 0
        // is the state and index 1 the parent. In the same count 11 and 12 are user and system
        // time, and 21 is the resident size.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 22)
            continue;
        const qint64 parent = fields.at(1).toLongLong();
        // Takes the process itself and its direct children; grandchildren are not counted.
        if (p != pid && parent != pid)
            continue;
        s.cpuTicks += fields.at(11).toLongLong() + fields.at(12).toLongLong();
        // The kernel gives the size in pages: with 4096-byte pages, 1000 pages are 4000 KB. Pages
        // shared between processes count in each of them, so sums exceed the memory really in use.
        s.rssKb += fields.at(21).toLongLong() * (sysconf(_SC_PAGESIZE) / 1024);
    }
    return s;
}

// Keeps the first three fields: "0.52 0.58 0.59 1/467 12345" gives "0.52 0.58 0.59". The result is
// empty if the file cannot be opened.
QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2) : QString();
}

/// Measures every client over the given seconds and prints the figures.
void measure(const char *phase, const std::vector<std::unique_ptr<QProcess>> &clients, int seconds)
{
    // First samples, in the order of clients, so that before[i] belongs to clients[i] below.
    std::vector<Sample> before;
    for (const auto &c : clients)
        before.push_back(sample(c->processId()));
    const qint64 start = MediaClock::nowMs();
    wait(seconds * 1000);
    // Uses the time that really passed, since the wait can run longer than asked.
    const double elapsed = (MediaClock::nowMs() - start) / 1000.0;
    const double hz = double(sysconf(_SC_CLK_TCK));
    double maxCpu = 0, sumCpu = 0;
    qint64 maxRss = 0, sumRss = 0;
    for (size_t i = 0; i < clients.size(); ++i) {
        const Sample after = sample(clients[i]->processId());
        // Ticks to seconds, then to a share of one core: 450 ticks at 100 per second over 30 s are
        // 4.5 s of work, or 15 %. A client busy on several threads can go above 100 %.
        const double cpu = 100.0 * double(after.cpuTicks - before[i].cpuTicks) / hz / elapsed;
        maxCpu = std::max(maxCpu, cpu);
        sumCpu += cpu;
        // The memory comes from the second sample, so it shows the end of the phase and not a peak
        // within it.
        maxRss = std::max(maxRss, after.rssKb);
        sumRss += after.rssKb;
        std::printf("%s %-10s cpu %5.2f %%  rss %6.1f MB\n", phase, qPrintable(username(int(i))), cpu,
                    after.rssKb / 1024.0);
    }
    // main makes sure of at least one client, so the means never divide by zero.
    const double n = double(clients.size());
    std::printf("%s summary: %zu clients, cpu mean %.2f %% max %.2f %% of a core, rss mean %.1f MB max %.1f MB, "
                "load average %s\n",
                phase, clients.size(), sumCpu / n, maxCpu, sumRss / n / 1024.0, maxRss / 1024.0,
                qPrintable(loadAverage()));
    std::fflush(stdout);
}

// Connects one publisher and waits up to 15 seconds for the answer. On success the caller owns the
// connection; on a refusal or a timeout the result is null and the connection is destroyed here.
std::unique_ptr<RtmpNetConnection> join(const QString &url, const QString &name, int role, const QString &token)
{
    auto connection = std::make_unique<RtmpNetConnection>();
    bool done = false, ok = false;
    QObject::connect(connection.get(), &INetConnection::statusReport,
                     [&](INetConnection::Status status, const QVariantMap &) {
                         ok = status == INetConnection::Status::Success;
                         done = true;
                     });
    // The order of the arguments carries their meaning: client kind, user, course, token, session
    // and a flag. Numbers are doubles, which is what an AMF0 number is.
    const QVariantList args{ConnectionModel::CLIENT_KIND,
                            QVariantMap{{QStringLiteral("username"), name},
                                        {QStringLiteral("firstName"), name},
                                        {QStringLiteral("lastName"), QString()},
                                        {QStringLiteral("role"), double(role)},
                                        {QStringLiteral("status"), 1.0},
                                        {QStringLiteral("gender"), 1.0}},
                            QVariantMap{{QStringLiteral("courseCode"), QStringLiteral("PHY101")}},
                            token,
                            kSessionName,
                            false};
    connection->connectTo(url, args);
    waitFor([&] { return done; }, 15000);
    return ok ? std::move(connection) : nullptr;
}

// The member order matters. Members are destroyed in reverse, so the stream goes first, then the
// devices it takes pictures and sound from, then the connection whose client it uses.
struct Publisher
{
    std::unique_ptr<RtmpNetConnection> link;
    SyntheticCaptureBackend devices;
    std::unique_ptr<RtmpLiveStream> stream;
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions(
        {{QStringLiteral("clients"), QStringLiteral("Clients in the class."), QStringLiteral("n"),
          QStringLiteral("30")},
         {QStringLiteral("publishers"), QStringLiteral("Publishers."), QStringLiteral("n"), QStringLiteral("5")},
         {QStringLiteral("settle"), QStringLiteral("Seconds before each measurement."), QStringLiteral("s"),
          QStringLiteral("20")},
         {QStringLiteral("seconds"), QStringLiteral("Seconds of each measurement."), QStringLiteral("s"),
          QStringLiteral("30")},
         {QStringLiteral("preset"), QStringLiteral("The publishers' camera preset (0 = lowest, 2 = 640x480)."),
          QStringLiteral("n"), QStringLiteral("0")},
         {QStringLiteral("client-platform"),
          QStringLiteral("The clients' platform: offscreen, or xcb on an Xvfb display of its own."),
          QStringLiteral("name"), QStringLiteral("offscreen")}});
    parser.process(app);
    // Values that are no number become 0 and are then raised into range, so "--clients abc" runs
    // one client. Zero publishers is allowed and leaves only the idle phase.
    const int clients = std::max(1, parser.value(QStringLiteral("clients")).toInt());
    const int publishers = std::clamp(parser.value(QStringLiteral("publishers")).toInt(), 0, 20);
    const int settle = parser.value(QStringLiteral("settle")).toInt();
    const int seconds = std::max(1, parser.value(QStringLiteral("seconds")).toInt());
    const int presetIndex = std::clamp(parser.value(QStringLiteral("preset")).toInt(), 0, 3);
    const QString platform = parser.value(QStringLiteral("client-platform"));
    QProcess xvfb;
    // Stays empty for offscreen, and DISPLAY is then not set for the clients. For xcb it also
    // stops the search below. The search starts at a number taken from the process id: 12345 % 300
    // is 45, so it begins at :135.
    QString display;
    if (platform == QLatin1String("xcb")) {
        // A display number no one else on this machine holds.
        for (int n = 90 + int(getpid() % 300); n < 1000 && display.isEmpty(); ++n)
            if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
                !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                display = QStringLiteral(":%1").arg(n);
        xvfb.start(QStringLiteral("Xvfb"),
                   {display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1366x768x24"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        // Xvfb having started does not mean it accepts windows yet, so its socket file is awaited
        // as well. For ":135" that is X135.
        const QString socket = QStringLiteral("/tmp/.X11-unix/X") + display.mid(1);
        if (!xvfb.waitForStarted(5000) || !waitFor([&] { return QFile::exists(socket); }, 10000)) {
            std::fprintf(stderr, "bench_class_load: Xvfb did not start on %s\n", qPrintable(display));
            return 1;
        }
        std::printf("Xvfb on %s\n", qPrintable(display));
    } else if (platform != QLatin1String("offscreen")) {
        std::fprintf(stderr, "bench_class_load: --client-platform is offscreen or xcb\n");
        return 2;
    }

    QTemporaryDir dir;
    // The clients' logs stay for a look afterwards when asked.
    if (qEnvironmentVariableIsSet("QUILO_BENCH_KEEP")) {
        dir.setAutoRemove(false);
        std::printf("logs in %s\n", qPrintable(dir.path()));
    }
    const QString seed = dir.filePath(QStringLiteral("class.json"));
    if (!writeSeed(QStringLiteral(OZO_DEMO_SEED), seed, clients, publishers)) {
        std::fprintf(stderr, "bench_class_load: cannot write the seed\n");
        return 1;
    }
    // Declared after dir, so it is destroyed before the directory that holds its seed.
    LocalClassServer server;
    if (!server.start({QStringLiteral("--seed"), seed})) {
        std::fprintf(stderr, "bench_class_load: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    const QString host = QStringLiteral("127.0.0.1:%1").arg(server.httpsPort());
    // Every login is done before the first client starts, so a failed one ends the program with no
    // client running.
    QStringList tokens;
    for (int i = 0; i < clients; ++i) {
        tokens << server.loginToken(username(i));
        if (tokens.last().isEmpty()) {
            std::fprintf(stderr, "bench_class_load: login of %s failed: %s\n", qPrintable(username(i)),
                         qPrintable(server.errorString()));
            return 1;
        }
    }

    // One environment serves all clients: synthetic capture and no audio output, so neither a
    // camera nor a sound device is needed.
    std::vector<std::unique_ptr<QProcess>> processes;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QUILO_CAPTURE"), QStringLiteral("synthetic"));
    env.insert(QStringLiteral("QUILO_AUDIO_OUT"), QStringLiteral("none"));
    // The steps below search the clients' logs for "state main" and "scene graph backend", so
    // rules given through QUILO_BENCH_LOGGING have to keep those lines switched on.
    env.insert(QStringLiteral("QT_LOGGING_RULES"),
               qEnvironmentVariable("QUILO_BENCH_LOGGING",
                                    QStringLiteral("ozo.shell.web.info=true;ozo.core.platform.info=true")));
    // Settings go into the temporary directory, away from those of the user who runs this.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    // Starts every client without waiting for the one before, so they all join at about the same
    // time. Output goes to files, which inClass can read again and again and which need no reading
    // while the clients run.
    for (int i = 0; i < clients; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setStandardOutputFile(dir.filePath(QStringLiteral("client%1.out").arg(i)));
        p->setStandardErrorFile(dir.filePath(QStringLiteral("client%1.err").arg(i)));
        p->start(QStringLiteral(OZO_QUILO_PROGRAM),
                 {QStringLiteral("mode=live"), QStringLiteral("platform=web"),
                  QStringLiteral("username=") + username(i), QStringLiteral("sessionid=1001"),
                  QStringLiteral("protocol=https:"), QStringLiteral("host=") + host,
                  QStringLiteral("logintoken=") + tokens.at(i), QStringLiteral("--base-url"),
                  QStringLiteral("https://%1/Quilo/").arg(host), QStringLiteral("--ca-file"), server.caFile()});
        processes.push_back(std::move(p));
    }
    // Counts the clients whose log shows the main state. It reads each log anew on every call, as
    // the files keep growing.
    auto inClass = [&] {
        int n = 0;
        for (int i = 0; i < clients; ++i) {
            QFile out(dir.filePath(QStringLiteral("client%1.err").arg(i)));
            if (out.open(QIODevice::ReadOnly) && out.readAll().contains("state main"))
                ++n;
        }
        return n;
    };
    // Clients that do not arrive within three minutes are reported, but the measurement goes on
    // and includes their processes.
    if (!waitFor([&] { return inClass() == clients; }, 180000))
        std::fprintf(stderr, "bench_class_load: only %d of %d clients reached the class\n", inClass(), clients);
    std::printf("clients in the class: %d of %d\n", inClass(), clients);
    {
        // Only the first client is asked, since all run with the same settings. If several lines
        // match, the last one is printed.
        QFile err(dir.filePath(QStringLiteral("client0.err")));
        QByteArray line = "(not reported)";
        if (err.open(QIODevice::ReadOnly))
            for (const QByteArray &l : err.readAll().split('\n'))
                if (l.contains("scene graph backend"))
                    line = l.mid(l.indexOf("scene graph backend"));
        std::printf("client0: %s\n", line.constData());
    }
    std::fflush(stdout);

    // Gives the load of starting up time to fade before the idle figures are taken.
    wait(settle * 1000);
    measure("idle", processes, seconds);

    // The publishers, each on a connection of its own; teachers need no grant.
    std::vector<std::unique_ptr<Publisher>> pubs;
    // The publishers join only after the idle phase, so their connections do not affect its
    // figures. A single failed join ends the program, because the second phase would otherwise
    // measure fewer streams than asked for.
    for (int i = 0; i < publishers; ++i) {
        auto pub = std::make_unique<Publisher>();
        pub->link = join(server.url(), publisherName(i), 2, server.loginToken(publisherName(i)));
        if (!pub->link) {
            std::fprintf(stderr, "bench_class_load: %s could not join\n", qPrintable(publisherName(i)));
            return 1;
        }
        pubs.push_back(std::move(pub));
    }
    if (publishers > 0) {
        const CameraDelegate::Preset preset = CameraDelegate::preset(presetIndex);
        for (int i = 0; i < publishers; ++i) {
            Publisher &pub = *pubs[size_t(i)];
            // The camera is set to the preset and both devices are attached before publish is
            // called, so the stream does not begin with other settings.
            pub.devices.camera(0)->setMode(preset.width, preset.height, preset.fps);
            pub.devices.camera(0)->setQuality(preset.bandwidthBytes, 0);
            pub.stream = std::make_unique<RtmpLiveStream>(pub.link->client());
            pub.stream->setH264Settings(QStringLiteral("baseline"), QStringLiteral("3.2"));
            pub.stream->attachCamera(pub.devices.camera(0));
            pub.stream->attachAudio(pub.devices.microphone(0, true));
            // Gives each stream a name of its own. The first publisher's is
            // "video#PHY101_1_1402-07-08-10-00#publisher1#1000", the second's ends in
            // "#publisher2#1001".
            const QString name = QStringLiteral("video#%1#%2#%3").arg(kSessionName, publisherName(i)).arg(1000 + i);
            bool startedOk = false;
            QObject::connect(pub.stream.get(), &ILiveStream::netStatus, [&startedOk](const QVariantMap &info) {
                startedOk = startedOk || info.value(QStringLiteral("code")).toString() == ILiveStream::PUBLISH_START;
            });
            pub.stream->publish(name, QStringLiteral("live"));
            // The stream has to be confirmed as started before allowStream names it to the server.
            // Publishers therefore start one after the other.
            if (!waitFor([&] { return startedOk; }, 15000)) {
                std::fprintf(stderr, "bench_class_load: %s could not publish\n", qPrintable(publisherName(i)));
                return 1;
            }
            pub.link->call(QStringLiteral("allowStream"), {name});
        }
        std::printf("publishing: %d streams at %dx%d %d frames/s\n", publishers, preset.width, preset.height,
                    preset.fps);
        std::fflush(stdout);
        // Same settling and measuring times as in the idle phase, so the two summaries can be
        // compared directly.
        wait(settle * 1000);
        measure("publishing", processes, seconds);
        for (auto &pub : pubs)
            pub->stream->close();
    }

    // All clients are told to end first and waited for afterwards, so they shut down side by side.
    // Doing both per client could take ten seconds for each of them.
    for (auto &p : processes)
        p->terminate();
    for (auto &p : processes)
        if (!p->waitForFinished(10000))
            p->kill();
    // Closes the publishers' connections while the server is still there to take the goodbye.
    pubs.clear();
    server.stop();
    // Ends last, since the clients draw on its display. In offscreen mode it was never started and
    // this is skipped.
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    }
    return 0;
}
