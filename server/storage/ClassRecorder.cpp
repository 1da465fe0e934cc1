/*
 * Turns changes of shared-object slots into event files on disk, one folder per session and one
 * file per object. slotChanged() opens a recording at a session's first change, stamps the change
 * and queues it; a single-shot timer then lets flush() append what is queued. finish() and stop()
 * both go through close(), which writes the remaining records, then the session info, then copies
 * the documents; only finish() bars the session from being recorded again. A recording found on
 * disk goes on from the time recordedBefore() reads out of its files.
 */
#include "server/storage/ClassRecorder.h"

#include "protocol/amf/Amf0.h"
#include "server/common/ServerLogging.h"
#include "server/rtmp/SlotRules.h"
#include "server/storage/SharedObjectStore.h"
#include "server/storage/StoredSharedObject.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ozo::server {

namespace {

// sessionInfo() and record() write these two names and recordedBefore() reads them back, so
// changing one would leave the time of existing recordings unread.
const QString kTotalTime = QStringLiteral("totalTime");
const QString kTimeStamp = QStringLiteral("timeStamp");
const QString kMediaArea = QStringLiteral("media");
const QString kStreamPrefix = QStringLiteral("user_stream#");
const QString kEventsSuffix = QStringLiteral(".events");

/// Copies the files below from into to, leaving out hidden names and symbolic links; a file that
/// is there already with the same size and no older is kept.
void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = source.relativeFilePath(path);
        // Tests the path relative to the source, so a hidden folder above the source does not
        // exclude everything.
        if (relative.startsWith(QLatin1Char('.')) || relative.contains(QLatin1String("/.")) || info.isSymLink())
            continue;
        const QString target = QDir(to).filePath(relative);
        if (info.isDir()) {
            QDir().mkpath(target);
            continue;
        }
        const QFileInfo there(target);
        if (there.exists() && there.size() == info.size() && there.lastModified() >= info.lastModified())
            continue;
        QDir().mkpath(there.absolutePath());
        // QFile::copy() does not overwrite, so an outdated target has to go first.
        QFile::remove(target);
        if (!QFile::copy(path, target))
            qCWarning(lcServerStream) << "cannot copy" << path << "into the recording";
    }
}

} // namespace

void ClassRecorder::install(const QString &from, const QString &to)
{
    // The session info file marks a folder as a recording: nothing is copied when the source has
    // none or the target has one.
    if (!QFileInfo::exists(QDir(from).filePath(kSessionInfoFile)) ||
        QFileInfo::exists(QDir(to).filePath(kSessionInfoFile)))
        return;
    copyTree(from, to);
    qCInfo(lcServerStream) << "installed the recording" << from << "into" << to;
}

ClassRecorder::ClassRecorder(QString recordingsFolder, const SharedObjectStore &store, SessionLookup lookup,
                             QObject *parent)
    : QObject(parent), m_folder(std::move(recordingsFolder)), m_store(store), m_lookup(std::move(lookup))
{
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(kFlushDelayMs);
    connect(&m_flushTimer, &QTimer::timeout, this, &ClassRecorder::flush);
}

ClassRecorder::~ClassRecorder()
{
    // Closes what is still open; after an explicit stop() the map is empty and this writes
    // nothing.
    stop();
}

bool ClassRecorder::isSafeName(const QString &name)
{
    if (name.isEmpty() || name.size() > 255 || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

QByteArray ClassRecorder::sessionInfo(const SessionInfo &info, qint64 totalTimeMs)
{
    // Whole numbers go out as doubles, the one number type AMF0 has.
    return amf::encodeAmf0({QVariantMap{
        {kTotalTime, double(totalTimeMs)},
        {QStringLiteral("groupNo"), double(info.groupNo)},
        {QStringLiteral("dateTime"), info.dateTime},
        {QStringLiteral("courseName"), info.courseName},
        {QStringLiteral("courseCode"), info.courseCode},
    }});
}

QByteArray ClassRecorder::record(const QString &key, qint64 timeStampMs, const QVariant &value)
{
    amf::Amf0Writer w;
    w.setByteArrayForm(amf::Amf0Writer::ByteArrayForm::Amf3ByteArray);
    w.write(
        QVariantMap{{QStringLiteral("key"), key}, {kTimeStamp, double(timeStampMs)}, {QStringLiteral("value"), value}});
    if (w.hasError())
        qCWarning(lcServerStream) << "the value of" << key << "has a type AMF0 cannot carry; recorded as null";
    return w.take();
}

// Takes the larger of both sources: a totalTime of 60000 with a last record at 72500 gives 72500.
// A folder with neither gives 0.
qint64 ClassRecorder::recordedBefore(const QString &folder)
{
    qint64 before = 0;
    QFile info(QDir(folder).filePath(kSessionInfoFile));
    if (info.open(QIODevice::ReadOnly)) {
        amf::Amf0Reader reader(info.read(64 * 1024));
        const QVariant total = SlotRules::fieldsOf(reader.read()).value(kTotalTime);
        if (total.canConvert<double>() && total.toDouble() >= 0)
            before = qint64(total.toDouble());
    }
    // A run that was killed left its records without a session info, or behind an older one: the
    // time goes on after the last record in any case.
    QDirIterator it(QDir(folder).filePath(kEventsFolder), {QStringLiteral("*.events")}, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        amf::Amf0Reader reader(f.readAll());
        // A record cut off by a killed run stops the reading of its file, but the stamps read
        // before it still count.
        while (!reader.atEnd() && !reader.hasError()) {
            const QVariant stamp = SlotRules::fieldsOf(reader.read()).value(kTimeStamp);
            if (stamp.canConvert<double>())
                before = qMax(before, qint64(stamp.toDouble()));
        }
    }
    return before;
}

ClassRecorder::Recording *ClassRecorder::begin(const QString &session, const StoredSharedObject &changing,
                                               const QString &changingKey)
{
    // Without a lookup function no session is known, so nothing is recorded.
    const std::optional<SessionInfo> info = m_lookup ? m_lookup(session) : std::nullopt;
    if (!info)
        return nullptr;
    if (!isSafeName(session)) {
        qCWarning(lcServerStream) << "not recording" << session << ": its name cannot name a folder";
        return nullptr;
    }
    auto r = std::make_unique<Recording>();
    r->info = *info;
    r->folder = QDir(m_folder).filePath(session);
    const QDir events(QDir(r->folder).filePath(kEventsFolder));
    const bool fresh = !QFileInfo::exists(QDir(r->folder).filePath(kSessionInfoFile)) &&
                       (!events.exists() || events.entryList({QStringLiteral("*.events")}, QDir::Files).isEmpty());
    if (!QDir().mkpath(events.path()))
        qCWarning(lcServerStream) << "cannot make the recording folder" << events.path();
    // now() adds the running clock to this offset: with 60000 ms recorded earlier, a change 250 ms
    // after this start is stamped 60250.
    r->offsetMs = fresh ? 0 : recordedBefore(r->folder);
    r->clock.start();
    // The recording lives on the heap, so this pointer stays valid after the move into the map and
    // while other sessions are added.
    Recording *out = r.get();
    m_recordings[session] = std::move(r);
    qCInfo(lcServerStream) << (fresh ? "recording" : "going on recording") << session << "into" << out->folder << "from"
                           << out->offsetMs << "ms";
    if (fresh) {
        // What the objects hold already (restored from storage) stands at the start.
        for (const StoredSharedObject *o : m_store.objects()) {
            if (o->session != session)
                continue;
            const QStringList keys = o->keys();
            for (const QString &key : keys) {
                // slotChanged() appends this change itself once begin() returns; taking it here
                // too would record it twice.
                if (o == &changing && key == changingKey)
                    continue;
                append(*out, o->name, key, o->value(key));
            }
        }
    }
    return out;
}

void ClassRecorder::slotChanged(const StoredSharedObject &object, const QString &key, const QVariant &value)
{
    if (object.session.isEmpty() || m_finished.contains(object.session))
        return;
    const auto it = m_recordings.find(object.session);
    // A session the lookup does not know leaves no entry, so its next change asks again.
    Recording *r = it != m_recordings.end() ? it->second.get() : begin(object.session, object, key);
    if (!r)
        return;
    append(*r, object.name, key, value);
    // Takes the stamp of the record just queued instead of reading the clock again, so the
    // announcement time equals the one in the event file. A later announcement of the same stream
    // name replaces it.
    if (key.startsWith(kStreamPrefix) && value.typeId() == QMetaType::QString && object.area() == kMediaArea)
        r->announcements.insert(value.toString(), r->pending[object.name].constLast().timeStampMs);
}

void ClassRecorder::append(Recording &r, const QString &objectName, const QString &key, const QVariant &value)
{
    r.pending[objectName].append(Pending{key, r.now(), value});
    // A running timer is not restarted, so steady changes cannot keep putting off the write.
    if (!m_flushTimer.isActive())
        m_flushTimer.start();
}

qint64 ClassRecorder::positionMs(const QString &session) const
{
    const auto it = m_recordings.find(session);
    return it == m_recordings.end() ? -1 : it->second->now();
}

std::optional<qint64> ClassRecorder::announcedAtMs(const QString &session, const QString &streamName,
                                                   qint64 sinceMs) const
{
    const auto it = m_recordings.find(session);
    if (it == m_recordings.end())
        return std::nullopt;
    const auto at = it->second->announcements.constFind(streamName);
    // With an announcement at 4000, a sinceMs of 5000 gives nothing, so a reused stream name is
    // not matched to its earlier announcement.
    if (at == it->second->announcements.cend() || *at < sinceMs)
        return std::nullopt;
    return *at;
}

void ClassRecorder::write(Recording &r)
{
    for (auto &[name, records] : r.pending) {
        if (records.isEmpty())
            continue;
        const QString fileName = name + kEventsSuffix;
        // The name is checked with its suffix, so the limit of 255 leaves 248 characters for the
        // object name.
        if (!isSafeName(fileName)) {
            if (!r.failedFiles.contains(name)) {
                r.failedFiles.insert(name);
                qCWarning(lcServerStream) << "not recording the object" << name << ": its name cannot name a file";
            }
            records.clear();
            continue;
        }
        // Joins the waiting records in queue order, so that each file is opened and written once
        // per flush and its stamps do not decrease.
        QByteArray bytes;
        for (const Pending &p : std::as_const(records))
            bytes += record(p.key, p.timeStampMs, p.value);
        records.clear();
        QFile f(QDir(QDir(r.folder).filePath(kEventsFolder)).filePath(fileName));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(bytes) != bytes.size()) {
            // Loud every time: these records are lost.
            qCWarning(lcServerStream).noquote()
                << "lost" << bytes.size() << "bytes of records of" << name << ":" << f.errorString();
        }
    }
    r.pending.clear();
}

void ClassRecorder::flush()
{
    for (auto &[session, r] : m_recordings)
        write(*r);
}

void ClassRecorder::close(const QString &session, Recording &r)
{
    write(r);
    // QSaveFile replaces the old session info only on commit, so a failed write leaves the
    // previous one in place.
    QSaveFile info(QDir(r.folder).filePath(kSessionInfoFile));
    // Read after the records are written, so the total is not below any stamp of this run.
    const qint64 total = r.now();
    if (!info.open(QIODevice::WriteOnly) || info.write(sessionInfo(r.info, total)) < 0 || !info.commit())
        qCWarning(lcServerStream) << "cannot write the session info of" << session << ":" << info.errorString();
    copyDocuments(r);
    qCInfo(lcServerStream) << "recorded" << session << "for" << total << "ms";
}

void ClassRecorder::copyDocuments(const Recording &r) const
{
    if (m_contentFolder.isEmpty() || r.info.repositoryPath.isEmpty())
        return;
    // Drops the first character, so "/a/b" becomes "a/b"; filePath() returns an absolute path as
    // it is and would ignore the content folder.
    const QString classFolder = QDir(m_contentFolder).filePath(r.info.repositoryPath.mid(1));
    for (const QString &folder : kContentFolders) {
        const QString from = QDir(classFolder).filePath(folder);
        // copyTree() checks only what lies below its source, so a linked top folder is ruled out
        // here.
        if (QFileInfo(from).isDir() && !QFileInfo(from).isSymLink())
            copyTree(from, QDir(r.folder).filePath(folder));
    }
}

void ClassRecorder::finish(const QString &session)
{
    const auto it = m_recordings.find(session);
    if (it != m_recordings.end()) {
        close(session, *it->second);
        // Erased only after close(), which works on the recording the map owns.
        m_recordings.erase(it);
    }
    // Also done when no recording was open, so a late change cannot start one through begin().
    m_finished.insert(session);
}

void ClassRecorder::stop()
{
    // No flush is needed any more, since close() writes whatever waits.
    m_flushTimer.stop();
    for (auto &[session, r] : m_recordings)
        close(session, *r);
    // The sessions are not marked finished: a further change would begin again and go on from the
    // total just written.
    m_recordings.clear();
}

} // namespace ozo::server
