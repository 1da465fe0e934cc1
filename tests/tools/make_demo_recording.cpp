// Makes the recording that the demo seed ships for its finished class session: runs quilo-server
// on a copy of the seed in which that session is running, takes a short class through it over RTMP
// (a teacher and two students: statuses, chat, a converted document with shapes on two pages, the
// note, the teacher's camera published and announced), finishes the class and copies what the
// server recorded into the seed's recordings folder. Run through scripts/make-demo-recording.
//
//   make_demo_recording SEED OUTPUT_FOLDER
#include "support/FakeClassClient.h"
#include "support/LocalClassServer.h"

#include "presenter/whiteboard/vo/Circle.h"
#include "presenter/whiteboard/vo/Line.h"
#include "presenter/whiteboard/vo/Rectangle.h"
#include "presenter/whiteboard/vo/Text.h"
#include "presenter/whiteboard/vo/VisibleArea.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace ozo::rtmp;

namespace {

// The session to replay is picked from the seed by this id alone. runningCopy ends the program if
// the seed has no such entry.
constexpr qint64 kFinishedId = 1000;
constexpr int kWaitMs = 20000;
// Names both the folder that receives the slides and the document written under panel_bg#0. The
// two uses have to agree, or the presented document would point to a folder without pages.
const QString kDocument = QStringLiteral("Lecture.pdf");

// Prints the reason and ends the program with status 1. As it never returns, callers use it as a
// guard and carry on below it as if the check had passed.
[[noreturn]] void fail(const QString &why)
{
    std::fprintf(stderr, "make_demo_recording: %s\n", qPrintable(why));
    std::exit(1);
}

// What later steps need from the seed entry. The name serves as the session to join, the prefix of
// the shared objects, a part of the stream name and the name of the recording's folder; the path
// locates the slides below the server's repo folder.
struct Session
{
    QString name;
    QString repositoryPath;
};

/// The seed with its finished session running (and the others left out), written to file.
Session runningCopy(const QString &seedFile, const QString &file)
{
    QFile in(seedFile);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(seedFile));
    // Text that is not valid JSON gives an empty object here, so it ends at the check for an empty
    // list below, with the message about the missing session.
    QJsonObject root = QJsonDocument::fromJson(in.readAll()).object();
    QJsonArray kept;
    Session s;
    for (const QJsonValue &v : root.value(QStringLiteral("classSessions")).toArray()) {
        QJsonObject o = v.toObject();
        if (o.value(QStringLiteral("id")).toInteger() != kFinishedId)
            continue;
        // Replaces the status in the copy only; the seed file itself is opened just for reading.
        o.insert(QStringLiteral("status"), 2);
        // Joins three fields with underscores: course code PHY, group 2 and date-time T give
        // PHY_2_T. The group has to be a JSON number, since toInt yields 0 for a string.
        s.name = o.value(QStringLiteral("courseCode")).toString() + QLatin1Char('_') +
                 QString::number(o.value(QStringLiteral("groupNo")).toInt()) + QLatin1Char('_') +
                 o.value(QStringLiteral("dateTime")).toString();
        s.repositoryPath = o.value(QStringLiteral("repositoryPath")).toString();
        kept.append(o);
    }
    if (kept.isEmpty())
        fail(QStringLiteral("the seed has no session %1").arg(kFinishedId));
    // Overwrites just the session list, so everything else in the seed reaches the server as it
    // was.
    root.insert(QStringLiteral("classSessions"), kept);
    QFile out(file);
    // The file closes when this function returns, which puts buffered data on disk before main
    // starts the server with it.
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(root).toJson()) < 0)
        fail(QStringLiteral("cannot write %1").arg(file));
    return s;
}

/// Two slides of the converted lecture, fitted into the 800 by 600 board.
void makeSlides(const QString &folder)
{
    QDir().mkpath(folder);
    // The number of titles sets the number of slides, saved as slide-1.png and slide-2.png. File
    // numbers start at 1, while the whiteboard pages that main draws on start at 0.
    const QStringList titles{QStringLiteral("Physics 1: Motion"), QStringLiteral("Velocity and acceleration")};
    for (int n = 1; n <= titles.size(); ++n) {
        QImage slide(800, 600, QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so the whole slide is filled before anything is
        // drawn.
        slide.fill(QColor(0xfa, 0xfa, 0xf5));
        QPainter p(&slide);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(0, 0, 800, 90, QColor(0x2b, 0x57, 0x9a));
        p.setPen(Qt::white);
        QFont title = p.font();
        title.setPixelSize(40);
        title.setBold(true);
        p.setFont(title);
        p.drawText(QRect(40, 0, 720, 90), Qt::AlignVCenter | Qt::AlignLeft, titles.at(n - 1));
        p.setPen(QPen(QColor(0x33, 0x33, 0x33), 3));
        // The first slide gets two axes and a rising line, from (100,480) to (650,200), as y grows
        // downwards. Main later places a box and a line over these coordinates, so moving the
        // graph means moving those shapes too.
        if (n == 1) {
            p.drawLine(100, 480, 700, 480);
            p.drawLine(100, 480, 100, 160);
            p.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 4));
            p.drawLine(100, 480, 650, 200);
        } else {
            QFont body = p.font();
            body.setPixelSize(36);
            body.setBold(false);
            p.setFont(body);
            p.drawText(QRect(60, 150, 680, 80), Qt::AlignLeft, QStringLiteral("v = dx / dt"));
            p.drawText(QRect(60, 250, 680, 80), Qt::AlignLeft, QStringLiteral("a = dv / dt"));
        }
        // Finishes painting before the image is saved.
        p.end();
        if (!slide.save(QDir(folder).filePath(QStringLiteral("slide-%1.png").arg(n)), "PNG"))
            fail(QStringLiteral("cannot write the slides into %1").arg(folder));
    }
}

// One audio or video tag of an FLV file: type 8 is audio and 9 is video. The data is the tag's
// body without its header, which is also the form in which RTMP carries audio and video messages.
struct FlvTag
{
    quint8 type = 0;
    quint32 timestampMs = 0;
    QByteArray data;
};

/// A short camera: a test pattern with its clock and a tone, H.264 baseline and Speex 16 kHz
/// mono as the client publishes them, from ffmpeg.
QList<FlvTag> makeCamera(const QString &file, int seconds)
{
    QProcess ffmpeg;
    // Both generated sources would run without end, so each is given a duration. The .flv ending
    // of the output name selects the container, and a key frame at least every 20 pictures at 10
    // per second means one every 2 seconds.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-hide_banner"),
                  QStringLiteral("-loglevel"),
                  QStringLiteral("error"),
                  QStringLiteral("-y"),
                  QStringLiteral("-f"),
                  QStringLiteral("lavfi"),
                  QStringLiteral("-i"),
                  QStringLiteral("testsrc=size=320x240:rate=10:duration=%1").arg(seconds),
                  QStringLiteral("-f"),
                  QStringLiteral("lavfi"),
                  QStringLiteral("-i"),
                  QStringLiteral("sine=frequency=440:sample_rate=16000:duration=%1").arg(seconds),
                  QStringLiteral("-c:v"),
                  QStringLiteral("libx264"),
                  QStringLiteral("-profile:v"),
                  QStringLiteral("baseline"),
                  QStringLiteral("-pix_fmt"),
                  QStringLiteral("yuv420p"),
                  QStringLiteral("-g"),
                  QStringLiteral("20"),
                  QStringLiteral("-b:v"),
                  QStringLiteral("80k"),
                  QStringLiteral("-c:a"),
                  QStringLiteral("libspeex"),
                  QStringLiteral("-ar"),
                  QStringLiteral("16000"),
                  QStringLiteral("-ac"),
                  QStringLiteral("1"),
                  file});
    // False covers an ffmpeg that could not be started as well as one still running after two
    // minutes; the exit code covers one that ran and failed.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        fail(QStringLiteral("ffmpeg could not make the camera: %1")
                 .arg(QString::fromUtf8(ffmpeg.readAllStandardError())));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(file));
    const QByteArray bytes = f.readAll();
    QList<FlvTag> tags;
    // Skips the 9-byte FLV header and the 4-byte size field that stands before the first tag.
    qsizetype p = 13;
    // The step through quint8 keeps bytes from 0x80 upwards positive: 0xFF becomes 255 and not
    // 0xFFFFFFFF, which would spoil the shifted sums below.
    const auto u8 = [&](qsizetype at) { return quint32(quint8(bytes.at(at))); };
    while (p + 11 <= bytes.size()) {
        FlvTag t;
        t.type = quint8(u8(p));
        const quint32 size = (u8(p + 1) << 16) | (u8(p + 2) << 8) | u8(p + 3);
        // The timestamp has its low 24 bits first and its top 8 bits in the fourth byte. Bytes 00
        // 01 F4 00 therefore give 500 ms.
        t.timestampMs = (u8(p + 4) << 16) | (u8(p + 5) << 8) | u8(p + 6) | (u8(p + 7) << 24);
        // A last tag whose body is cut short ends the reading; the complete tags before it are
        // kept.
        if (p + 11 + qsizetype(size) > bytes.size())
            break;
        t.data = bytes.mid(p + 11, size);
        // Other tags, such as the script tag with the metadata, are dropped. The sender in main
        // relies on this, as it treats whatever is not video as audio.
        if (t.type == 8 || t.type == 9)
            tags.append(t);
        // Steps over the 11-byte header, the body and the 4-byte size that follows each tag: a
        // 5-byte body at 13 puts the next tag at 33.
        p += 11 + size + 4;
    }
    return tags;
}

// Runs the steps of a class for any of its clients. Each method waits for the server's answer and
// ends the program on a refusal or a timeout, so when a call returns the next step can build on
// it. A client has to join first, then open an area, then write to it. The server is held by
// reference and must outlive this object.
class Class
{
public:
    Class(LocalClassServer &server, QString session) : m_server(server), m_session(std::move(session)) {}

    // Shared objects are named by session and area: session S and area chat give S_chat.
    QString object(const QString &area) const { return m_session + QLatin1Char('_') + area; }

    void join(FakeClassClient &c, const QString &user)
    {
        // The server hands out the token before the connection is made, because the token is one
        // of the connect arguments.
        const QString token = m_server.loginToken(user);
        if (token.isEmpty())
            fail(QStringLiteral("%1 could not log in: %2").arg(user, m_server.errorString()));
        c.connectTo(m_server.url(), FakeClassClient::connectArguments(
                                        user, m_session, user == QLatin1String("teacher") ? 2 : 1, false, token));
        // A refused connection is answered too, so the result is checked as well as the end of the
        // wait.
        if (!QTest::qWaitFor([&] { return c.connectDone(); }, kWaitMs) ||
            c.result() != RtmpClient::ConnectResult::Success)
            fail(QStringLiteral("%1 could not join %2").arg(user, m_session));
    }

    void open(FakeClassClient &c, const QString &area, bool persistent = true)
    {
        const QString name = object(area);
        // The object is used only after the server has accepted its registration, with the same
        // persistence flag in both steps.
        const auto reg = c.call(QStringLiteral("registerSharedObject"), {m_session, name, persistent});
        if (!QTest::qWaitFor([&] { return reg->answered; }, kWaitMs) || !reg->ok)
            fail(QStringLiteral("cannot register %1").arg(name));
        c.use(name, persistent);
        // The first event received for the object shows that it is open for this client.
        if (!QTest::qWaitFor([&] { return !c.eventsOf(name).isEmpty(); }, kWaitMs))
            fail(QStringLiteral("cannot open %1").arg(name));
    }

    void write(FakeClassClient &c, const QString &area, const QString &key, const QVariant &value)
    {
        const QString name = object(area);
        const SharedObjectEvent success = SharedObjectEvent::change(SharedObjectEvent::Success, key, {});
        // Counts the confirmations already received for this key, as the same key may be written
        // again. When student1 writes its status a third time, two are there already, and only a
        // third one ends the wait; without the count, an old one would pass for the new.
        const qsizetype before = c.eventsOf(name).count(success);
        c.write(name, key, value);
        if (!QTest::qWaitFor([&] { return c.eventsOf(name).count(success) > before; }, kWaitMs))
            fail(QStringLiteral("the server did not take %1 in %2").arg(key, name));
    }

    void say(FakeClassClient &c, const QString &text)
    {
        // Chat goes through a server call and not a shared object, so the students can speak
        // without opening the chat area.
        const auto sent =
            c.call(QStringLiteral("sendMessage"), {QVariantMap{{QStringLiteral("message"), text}}, m_session});
        if (!QTest::qWaitFor([&] { return sent->answered; }, kWaitMs) || !sent->ok)
            fail(QStringLiteral("a chat message was refused"));
    }

private:
    LocalClassServer &m_server;
    QString m_session;
};

// Fills in the position and identity of a shape and returns its record for the whiteboard. The pos
// fields hold the box with its smaller coordinates first: from (120,460) to (620,230) it starts at
// (120,230) and ends at (620,460).
QVariantMap shape(WhiteboardShape &s, int index, double x1, double y1, double x2, double y2)
{
    s.index = index;
    s.id = 1000 + index;
    s.posStartX = qMin(x1, x2);
    s.posStartY = qMin(y1, y2);
    s.posEndX = qMax(x1, x2);
    s.posEndY = qMax(y1, y2);
    // The sorted box loses the direction of drawing, so shapes derived from FramedShape also get
    // the two points in the order given. For other shapes the cast yields null and this is
    // skipped.
    if (auto *framed = dynamic_cast<FramedShape *>(&s)) {
        framed->startx = x1;
        framed->starty = y1;
        framed->endx = x2;
        framed->endy = y2;
    }
    return s.toRecord();
}

// The paragraphs are inserted as they are, without escaping, so callers pass finished markup and
// not plain text.
QString flow(const QString &paragraphs)
{
    return QStringLiteral("<TextFlow version=\"3.0.0\" whiteSpaceCollapse=\"preserve\">") + paragraphs +
           QStringLiteral("</TextFlow>");
}

// Copies files together with their relative paths, making folders as files need them; an empty
// folder is therefore not carried over.
void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(path));
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy refuses to overwrite, so the target must not hold these files yet. Main
        // clears the output folder first for this reason.
        if (!QFile::copy(path, target))
            fail(QStringLiteral("cannot copy %1").arg(target));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Drawing text on the slides needs a QGuiApplication, and the waits below run on its event
    // loop.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        fail(QStringLiteral("usage: make_demo_recording SEED OUTPUT_FOLDER"));
    QTemporaryDir work;
    const Session session = runningCopy(args.at(1), work.filePath(QStringLiteral("seed.json")));
    // The camera is encoded before the server starts, so the time ffmpeg takes does not become
    // part of the class.
    const QList<FlvTag> camera = makeCamera(work.filePath(QStringLiteral("camera.flv")), 12);

    LocalClassServer server;
    if (!server.start({QStringLiteral("--seed"), work.filePath(QStringLiteral("seed.json"))}))
        fail(server.errorString());
    // Puts the slides into the server's data folder before the document is announced to the class.
    makeSlides(server.dataDir() + QStringLiteral("/repo") + session.repositoryPath +
               QStringLiteral("/converted_simple/") + kDocument);

    Class lesson(server, session.name);
    FakeClassClient teacher, student1, student2;
    lesson.join(teacher, QStringLiteral("teacher"));
    // The teacher opens every area that is written below. Each whiteboard page is a shared object
    // of its own, next to whiteboard_0, which holds the current page.
    for (const QString &area :
         {QStringLiteral("global"), QStringLiteral("attendance"), QStringLiteral("media"), QStringLiteral("presenter"),
          QStringLiteral("whiteboard_0"), QStringLiteral("whiteboard_page_0_0"), QStringLiteral("whiteboard_page_0_1"),
          QStringLiteral("note"), QStringLiteral("chat")})
        lesson.open(teacher, area);
    lesson.write(teacher, QStringLiteral("global"), QStringLiteral("owner#teacher"), true);
    lesson.write(teacher, QStringLiteral("media"), QStringLiteral("@owner#"), QStringLiteral("teacher"));
    lesson.write(teacher, QStringLiteral("attendance"), QStringLiteral("user_status#teacher"), 8.0);
    // The part after the star is the name of the slides' folder. The document and its ready mark
    // are written first, and only then is panel 0 made current.
    lesson.write(teacher, QStringLiteral("presenter"), QStringLiteral("panel_bg#0"),
                 QStringLiteral("simple*") + kDocument);
    lesson.write(teacher, QStringLiteral("presenter"), QStringLiteral("file_ready#0"), 2.0);
    lesson.write(teacher, QStringLiteral("presenter"), QStringLiteral("current_panel#"), 0.0);
    lesson.write(teacher, QStringLiteral("whiteboard_0"), QStringLiteral("page#0"), QStringLiteral("0"));

    // These pauses set the arrivals apart in time, so the recording does not show everyone joining
    // at once.
    QTest::qWait(700);
    lesson.join(student1, QStringLiteral("student1"));
    lesson.open(student1, QStringLiteral("attendance"));
    lesson.write(student1, QStringLiteral("attendance"), QStringLiteral("user_status#student1"), 8.0);
    QTest::qWait(500);
    lesson.join(student2, QStringLiteral("student2"));
    lesson.open(student2, QStringLiteral("attendance"));
    lesson.write(student2, QStringLiteral("attendance"), QStringLiteral("user_status#student2"), 8.0);

    // The teacher's camera, paced as it was filmed, while the class goes on.
    quint32 streamId = 0;
    // The answer arrives through the callback while the wait below handles events; 0 stands for no
    // answer yet.
    teacher.client.createStream([&](quint32 id) { streamId = id; });
    if (!QTest::qWaitFor([&] { return streamId != 0; }, kWaitMs))
        fail(QStringLiteral("no stream"));
    const QString stream = QStringLiteral("video#%1#teacher#1402070110").arg(session.name);
    teacher.client.publish(streamId, stream);
    // Announcing the stream waits until the server has confirmed the publishing, so the name
    // passed to allowStream already belongs to a live stream.
    if (!QTest::qWaitFor([&] { return teacher.streamCodes.contains(QStringLiteral("NetStream.Publish.Start")); },
                         kWaitMs))
        fail(QStringLiteral("the camera was not published"));
    const auto allow = teacher.call(QStringLiteral("allowStream"), {stream});
    if (!QTest::qWaitFor([&] { return allow->answered; }, kWaitMs) || !allow->ok)
        fail(QStringLiteral("the camera was not announced"));
    QElapsedTimer filmed;
    // The clock starts once the camera is announced. Tag timestamps and the marks given to until
    // are both measured from here.
    filmed.start();
    qsizetype next = 0;
    // Sends the tags whose time has come, in file order. The index only moves forward, so no tag
    // goes out twice. At 500 ms the tags stamped 0 to 500 have gone; those that fell due during a
    // chat message or a write follow at the next call.
    const auto sendDue = [&] {
        while (next < camera.size() && camera.at(next).timestampMs <= filmed.elapsed()) {
            const FlvTag &t = camera.at(next++);
            if (t.type == 9)
                teacher.client.sendVideo(streamId, t.timestampMs, t.data);
            else
                teacher.client.sendAudio(streamId, t.timestampMs, t.data);
        }
    };
    // Waits for a mark on the common clock, not for a length of time, so delays do not add up: if
    // a message after the 2000 mark takes 150 ms, until(4000) waits only 1850 ms.
    const auto until = [&](qint64 ms) {
        while (filmed.elapsed() < ms) {
            sendDue();
            QTest::qWait(20);
        }
    };

    lesson.say(student1, QStringLiteral("سلام استاد"));
    until(2000);
    lesson.say(teacher, QStringLiteral("سلام، به درس فیزیک خوش آمدید"));
    until(4000);
    Rectangle box;
    box.lineWidth = 3;
    box.lineColor = 0x2b579a;
    box.fillColor = WhiteboardShape::NO_COLOR;
    // The numbers in the key are panel, page and shape index; the first two match the object's
    // name and the last the index given to shape. The box surrounds the axes of the first slide.
    lesson.write(teacher, QStringLiteral("whiteboard_page_0_0"), QStringLiteral("shape#0,0,0"),
                 shape(box, 0, 90, 150, 710, 500));
    until(6000);
    Line arrow;
    arrow.lineWidth = 4;
    arrow.lineColor = 0xc0392b;
    lesson.write(teacher, QStringLiteral("whiteboard_page_0_0"), QStringLiteral("shape#0,0,1"),
                 shape(arrow, 1, 120, 460, 620, 230));
    // The status leaves 8 two seconds before the question and returns to it after the answer,
    // which gives the recording a change in both directions.
    lesson.write(student1, QStringLiteral("attendance"), QStringLiteral("user_status#student1"), 3.0);
    until(8000);
    lesson.say(student1, QStringLiteral("شیب این خط سرعت است؟"));
    until(10000);
    lesson.say(teacher, QStringLiteral("بله، شیب مکان-زمان همان سرعت است."));
    lesson.write(student1, QStringLiteral("attendance"), QStringLiteral("user_status#student1"), 8.0);
    // The page is turned two seconds before the first shape is drawn on it. The page number is
    // written as a string, unlike the panel number above.
    lesson.write(teacher, QStringLiteral("whiteboard_0"), QStringLiteral("page#0"), QStringLiteral("1"));
    until(12000);
    Circle ring;
    ring.lineWidth = 3;
    ring.lineColor = 0x27ae60;
    ring.fillColor = WhiteboardShape::NO_COLOR;
    // The bounds enclose the first formula of the second slide, whose text starts at (60,150).
    lesson.write(teacher, QStringLiteral("whiteboard_page_0_1"), QStringLiteral("shape#0,1,0"),
                 shape(ring, 0, 40, 140, 330, 240));
    Text note;
    note.text = QStringLiteral("یکا: متر بر ثانیه");
    note.isFinal = true;
    note.textColour = 0x333333;
    note.textFontSize = 24;
    lesson.write(teacher, QStringLiteral("whiteboard_page_0_1"), QStringLiteral("shape#0,1,1"),
                 shape(note, 1, 420, 360, 760, 420));
    until(14000);
    lesson.write(teacher, QStringLiteral("note"), QStringLiteral("note_changed#"),
                 flow(QStringLiteral("<p><span>تکلیف: مسئله‌های ۱ تا ۵ فصل دوم</span></p>")));
    lesson.write(student2, QStringLiteral("attendance"), QStringLiteral("user_status#student2"), 5.0);
    until(16000);
    // The camera lasts 12 seconds, so the wait up to the 14-second mark has already sent its last
    // tag.
    teacher.client.closeStream(streamId);
    until(20000);
    lesson.say(student2, QStringLiteral("ممنون، خسته نباشید"));
    QTest::qWait(800);

    const auto finish = teacher.call(QStringLiteral("finishClass"), {session.name});
    if (!QTest::qWaitFor([&] { return finish->answered; }, kWaitMs) || !finish->ok)
        fail(QStringLiteral("the class could not be finished"));
    const QString recorded = server.dataDir() + QStringLiteral("/recordings/") + session.name;
    // The answer to finishClass is not taken as the end of the recording; this file has to appear
    // as well.
    if (!QTest::qWaitFor([&] { return QFile::exists(recorded + QStringLiteral("/session_info.events")); }, kWaitMs))
        fail(QStringLiteral("the server wrote no session info"));
    // The server is stopped before the copy, so the files do not change while they are read.
    server.stop();

    const QString out = QDir(args.at(2)).filePath(session.name);
    // Removes the result of an earlier run: the copy could not replace its files, and leftovers
    // would mix with the new recording.
    QDir(out).removeRecursively();
    copyTree(recorded, out);
    std::printf("make_demo_recording: wrote %s\n", qPrintable(out));
    return 0;
}
