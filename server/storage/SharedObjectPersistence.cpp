/*
 * Keeps persistent shared objects on disk as one file per object plus a journal of the changes
 * made since the last save. journal() marks an object dirty, starts the save timer and appends the
 * changed slots; saveNow() rewrites the files of the dirty objects and empties the journal only
 * when none of them failed. At startup loadAll() restores the files into the store, replays the
 * journal over them and saves the result. The set of dirty names, the timer and the journal's byte
 * count are shared by these steps.
 */
#include "server/storage/SharedObjectPersistence.h"

#include "protocol/amf/BigEndian.h"
#include "server/common/ServerLogging.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

namespace ozo::server {

using rtmp::SharedObjectEvent;
using rtmp::SharedObjectMessage;

namespace {

const QByteArray kMagic = QByteArrayLiteral("QSO1");

/// "QSO1", the session name and a shared-object message.
QByteArray frame(const QString &sessionName, const QByteArray &body)
{
    const QByteArray session = sessionName.toUtf8();
    // The length field has two bytes, so a longer session name cannot be framed. An empty result
    // means failure, and callers test for it.
    if (body.isEmpty() || session.size() > 0xFFFF)
        return {};
    QByteArray out = kMagic;
    wire::appendU16(out, quint32(session.size()));
    out.append(session);
    out.append(body);
    return out;
}

/// The session and the message of a frame whose object belongs to that session.
std::optional<std::pair<QString, SharedObjectMessage>> unframe(const QByteArray &bytes)
{
    // The magic and the length field must both be there before the length is read. For the session
    // "ab" the message starts at byte 4 + 2 + 2 = 8.
    if (bytes.size() < kMagic.size() + 2 || !bytes.startsWith(kMagic))
        return std::nullopt;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype sessionBytes = wire::readU16(p + kMagic.size());
    const qsizetype at = kMagic.size() + 2;
    if (bytes.size() - at < sessionBytes)
        return std::nullopt;
    const QString session = QString::fromUtf8(bytes.constData() + at, sessionBytes);
    auto m = SharedObjectMessage::decode(bytes.mid(at + sessionBytes));
    // An object's name has to start with its session's name and "_": in session "ab", "ab_chat"
    // passes and "abc_chat" is refused.
    if (!m || session.isEmpty() || !m->name.startsWith(session + QLatin1Char('_')))
        return std::nullopt;
    return std::make_pair(session, std::move(*m));
}

} // namespace

SharedObjectPersistence::SharedObjectPersistence(const QString &folder, SharedObjectStore *store, QObject *parent)
    : QObject(parent), m_folder(folder), m_store(store)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kSaveDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &SharedObjectPersistence::saveNow);
}

QString SharedObjectPersistence::fileNameOf(const QString &objectName)
{
    // Percent-encoding turns "/" into "%2F", so an object name cannot reach into another folder. A
    // digest cannot be turned back into a name, which is why the name is also stored inside the
    // file.
    const QByteArray encoded = QUrl::toPercentEncoding(objectName, QByteArrayLiteral("-_."));
    // File names end at 255 bytes; a long object name goes by its digest instead.
    if (encoded.size() > kMaxReadableNameBytes)
        return QStringLiteral("h-") +
               QString::fromLatin1(QCryptographicHash::hash(objectName.toUtf8(), QCryptographicHash::Sha256).toHex()) +
               QStringLiteral(".so");
    return QString::fromLatin1(encoded) + QStringLiteral(".so");
}

QByteArray SharedObjectPersistence::encode(const StoredSharedObject &object)
{
    // A file holds the object's whole state, written as one Change event for each slot, so
    // decode() can rebuild it without any earlier data.
    SharedObjectMessage m;
    m.name = object.name;
    m.version = object.version;
    m.persistent = true;
    const QStringList keys = object.keys();
    for (const QString &key : keys)
        m.events.append(SharedObjectEvent::change(SharedObjectEvent::Change, key, object.values.value(key)));
    return frame(object.session, m.encode());
}

std::optional<StoredSharedObject> SharedObjectPersistence::decode(const QByteArray &bytes)
{
    const auto framed = unframe(bytes);
    if (!framed)
        return std::nullopt;
    const QString &session = framed->first;
    const SharedObjectMessage *m = &framed->second;
    StoredSharedObject object;
    object.name = m->name;
    object.session = session;
    object.persistent = true;
    object.version = m->version;
    for (const SharedObjectEvent &e : m->events) {
        // A stored state has nothing to remove, so any event other than a Change with a key makes
        // the whole file count as damaged.
        if (e.type != SharedObjectEvent::Change || e.key.isEmpty())
            return std::nullopt;
        object.set(e.key, e.value);
    }
    return object;
}

// The values are read from the object as it is now, so the change must already be applied to it. A
// key the object no longer has is written as a Remove event.
QByteArray SharedObjectPersistence::encodeRecord(const StoredSharedObject &object, const QStringList &keys)
{
    SharedObjectMessage m;
    m.name = object.name;
    m.version = object.version;
    m.persistent = true;
    for (const QString &key : keys) {
        if (object.has(key))
            m.events.append(SharedObjectEvent::change(SharedObjectEvent::Change, key, object.value(key)));
        else
            m.events.append(SharedObjectEvent::change(SharedObjectEvent::Remove, key, {}));
    }
    return frame(object.session, m.encode());
}

std::optional<std::pair<QString, SharedObjectMessage>> SharedObjectPersistence::decodeRecord(const QByteArray &bytes)
{
    auto framed = unframe(bytes);
    if (!framed)
        return std::nullopt;
    for (const SharedObjectEvent &e : std::as_const(framed->second.events)) {
        // Unlike an object's file, a record may remove slots; one bad event refuses the whole
        // record, so it is never applied in part.
        if ((e.type != SharedObjectEvent::Change && e.type != SharedObjectEvent::Remove) || e.key.isEmpty())
            return std::nullopt;
    }
    return framed;
}

int SharedObjectPersistence::loadAll()
{
    QDir dir(m_folder);
    int loaded = 0;
    const QStringList files = dir.entryList({QStringLiteral("*.so")}, QDir::Files);
    for (const QString &fileName : files) {
        QFile file(dir.filePath(fileName));
        if (file.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly)) {
            qCWarning(lcServerSo) << "skipping stored object" << fileName << "(too large or unreadable)";
            continue;
        }
        const auto object = decode(file.read(kMaxFileBytes));
        // The name inside the file must lead back to the same file name. Otherwise a renamed or
        // copied file could restore an object that saveNow() would then write to a different file.
        if (!object || fileNameOf(object->name) != fileName) {
            qCWarning(lcServerSo) << "skipping damaged stored object" << fileName;
            continue;
        }
        m_store->restore(*object);
        ++loaded;
    }
    qCInfo(lcServerSo) << "restored" << loaded << "persistent shared objects from" << m_folder;
    // The journal comes after the files because replay compares each record's version with the
    // restored object's. It is opened before the save below because saveNow() can only empty an
    // open journal.
    replayJournal();
    openJournal();
    // What the journal brought back goes into the objects' files, which empties the journal.
    if (!m_dirty.isEmpty())
        saveNow();
    return loaded;
}

int SharedObjectPersistence::replayJournal()
{
    QFile file(QDir(m_folder).filePath(kJournalName));
    if (!file.exists())
        return 0;
    // journal() checks the size only after appending, so the file can pass kMaxJournalBytes; the
    // limit for reading it back is therefore twice as high.
    if (file.size() > 2 * kMaxJournalBytes || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcServerSo) << "skipping the journal" << file.fileName() << "(too large or unreadable)";
        return 0;
    }
    const QByteArray data = file.readAll();
    QHash<QString, StoredSharedObject> touched;
    QHash<QString, quint32> lastVersion;
    int applied = 0;
    qsizetype at = 0;
    // Each record is a four-byte length followed by that many bytes. If the length says 50 and
    // only 30 bytes are left, the loop ends there and the records before it still count.
    while (data.size() - at >= 4) {
        const quint32 length = wire::readU32(reinterpret_cast<const uchar *>(data.constData() + at));
        if (length > quint64(data.size() - at - 4))
            break; // cut short by the crash
        const auto record = decodeRecord(data.mid(at + 4, length));
        // The position moves on before the record is judged, so a damaged one is passed over by
        // its length and reading goes on with the next.
        at += 4 + qsizetype(length);
        if (!record) {
            qCWarning(lcServerSo) << "skipping a damaged journal record";
            continue;
        }
        const auto &[session, m] = *record;
        // Changes are gathered in working copies, one for each object, which start from what the
        // store restored. The store gets them only after the last record has been read.
        auto it = touched.find(m.name);
        if (it == touched.end()) {
            StoredSharedObject object;
            if (const StoredSharedObject *stored = m_store->find(m.name)) {
                object = *stored;
            } else {
                object.name = m.name;
                object.session = session;
            }
            object.persistent = true;
            it = touched.insert(m.name, object);
        }
        // Versions grow with every change: a record the object's file already holds is passed
        // over, and a lower version than the record before it is an object made anew.
        const auto last = lastVersion.constFind(m.name);
        // The comparison is with the record before, not with the object's file. With a file at
        // version 7, records 6 and 7 are passed over and 8 is applied: 6 is below the file's
        // version, but no earlier record was higher.
        if (last != lastVersion.cend() && m.version < *last) {
            StoredSharedObject fresh;
            fresh.name = it->name;
            fresh.session = it->session;
            *it = fresh;
        } else if (m.version <= it->version) {
            // The version is noted for a record that is passed over as well, so that the next one
            // is compared with its true predecessor.
            lastVersion.insert(m.name, m.version);
            continue;
        }
        lastVersion.insert(m.name, m.version);
        for (const SharedObjectEvent &e : m.events) {
            if (e.type == SharedObjectEvent::Change)
                it->set(e.key, e.value);
            else
                it->remove(e.key);
        }
        // The working copy takes the record's version, so a following record with the same number
        // is passed over.
        it->version = m.version;
        ++applied;
    }
    // Objects whose records were all passed over are marked too, so that loadAll() runs a save,
    // which can then empty the journal.
    for (const StoredSharedObject &object : std::as_const(touched)) {
        m_store->restore(object);
        m_dirty.insert(object.name);
    }
    if (applied > 0)
        qCInfo(lcServerSo) << "replayed" << applied << "journalled changes of" << touched.size() << "objects";
    return applied;
}

// May be called before every append: an open journal returns at once, and one that failed to open
// is tried again at the next change.
bool SharedObjectPersistence::openJournal()
{
    if (m_journal.isOpen())
        return true;
    if (!QDir().mkpath(m_folder)) {
        reportFailure(QStringLiteral("the journal: cannot make %1").arg(m_folder));
        return false;
    }
    // Unbuffered: a change is in the file (the system's, if not yet the disk's) before it is
    // acknowledged, and a failed append is seen at once.
    m_journal.setFileName(QDir(m_folder).filePath(kJournalName));
    if (!m_journal.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        reportFailure(QStringLiteral("the journal: %1").arg(m_journal.errorString()));
        return false;
    }
    // Bytes left from an earlier run count towards the limit, and a failed append is cut back to
    // this length.
    m_journalBytes = m_journal.size();
    return true;
}

void SharedObjectPersistence::journal(const StoredSharedObject &object, const QStringList &keys)
{
    // Whatever befalls the journal, the object is saved soon.
    m_dirty.insert(object.name);
    // A running timer is not started again, so a steady flow of changes cannot keep putting the
    // save off; the delay counts from the first of them.
    if (!m_timer.isActive())
        m_timer.start();
    const QByteArray record = encodeRecord(object, keys);
    if (record.isEmpty() || !openJournal())
        return;
    QByteArray out;
    out.reserve(4 + record.size());
    wire::appendU32(out, quint32(record.size()));
    out.append(record);
    if (m_journal.write(out) != out.size()) {
        // A record cut short would hide the ones after it.
        reportFailure(QStringLiteral("a change of %1 to the journal: %2").arg(object.name, m_journal.errorString()));
        // m_journalBytes has not been raised yet, so it is still the length before this append.
        // The change itself stays in memory and its object stays marked for the next save.
        m_journal.resize(m_journalBytes);
        return;
    }
    m_journalBytes += out.size();
    // An overlong journal is not left to the timer: saving at once moves its contents into the
    // objects' files and lets it start again from empty.
    if (m_journalBytes > kMaxJournalBytes)
        saveNow();
}

void SharedObjectPersistence::reportFailure(const QString &what)
{
    // A full disk fails every save; once a second says so.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A negative time means nothing has been reported yet. After a report at 5000 a failure at
    // 5400 is silent and does not move the time, so one at 6000 is reported.
    if (m_lastFailureReportMs >= 0 && now - m_lastFailureReportMs < 1000)
        return;
    m_lastFailureReportMs = now;
    qCWarning(lcServerSo).noquote() << "could not save" << what << "; the objects are kept in memory";
}

// Marks an object for the next save without writing a journal record, so until that save the
// change is not on disk.
void SharedObjectPersistence::markChanged(const QString &objectName)
{
    m_dirty.insert(objectName);
    if (!m_timer.isActive())
        m_timer.start();
}

bool SharedObjectPersistence::saveNow()
{
    m_timer.stop();
    if (m_dirty.isEmpty())
        return true;
    if (!QDir().mkpath(m_folder)) {
        reportFailure(QStringLiteral("anything: cannot make %1").arg(m_folder));
        m_timer.start(kRetryDelayMs);
        return false;
    }
    bool allSaved = true;
    // The set is taken out whole, so the names that fail below can go back into m_dirty while the
    // loop runs over the old set.
    const QSet<QString> names = std::exchange(m_dirty, {});
    for (const QString &name : names) {
        const QString path = QDir(m_folder).filePath(fileNameOf(name));
        const StoredSharedObject *object = m_store->find(name);
        // An object that is no longer persistent is treated like one that is gone. Its file must
        // be removed, or loadAll() would bring the object back at the next start.
        if (!object || !object->persistent) {
            // Gone from the store (it held nothing): its file goes too.
            if (QFile::exists(path) && !QFile::remove(path)) {
                reportFailure(QStringLiteral("%1: cannot remove its file").arg(name));
                m_dirty.insert(name);
                allSaved = false;
            }
            continue;
        }
        const QByteArray bytes = encode(*object);
        if (bytes.isEmpty()) {
            qCWarning(lcServerSo) << "could not save" << name << "(it cannot be encoded)";
            continue;
        }
        // The file is replaced only once every byte of the new one is written: a full disk leaves
        // the last good one.
        QSaveFile file(path);
        QString why;
        if (!file.open(QIODevice::WriteOnly)) {
            // A non-empty reason is what marks the save as failed further down, where the name
            // goes back into m_dirty for another try.
            why = file.errorString();
        } else if (file.write(bytes) != bytes.size() || !file.flush()) {
            why = file.errorString();
            file.cancelWriting();
        } else if (!file.commit()) {
            why = file.errorString();
        }
        if (!why.isEmpty()) {
            reportFailure(QStringLiteral("%1: %2").arg(name, why));
            m_dirty.insert(name);
            allSaved = false;
        }
    }
    // One failure keeps the whole journal, as it may hold the only copy on disk of that object's
    // latest changes. Records of the objects that were saved do no harm: replay passes them over
    // by their version.
    if (!allSaved) {
        m_timer.start(kRetryDelayMs);
        return false;
    }
    // Every change the journal holds is in the files now.
    if (m_journal.isOpen() && m_journalBytes > 0 && m_journal.resize(0))
        m_journalBytes = 0;
    return true;
}

} // namespace ozo::server
