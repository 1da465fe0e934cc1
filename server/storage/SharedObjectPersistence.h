#pragma once

#include "server/storage/SharedObjectStore.h"

#include <QFile>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <optional>
#include <utility>

namespace ozo::server {

/// Keeps the persistent shared objects in a folder across restarts: one file per object, written a
/// moment after it changes (so a burst of writes costs one save) and when the server stops.
/// A file holds "QSO1", the session name and the object as one shared-object message of changes.
/// Until then each change is appended to a journal before any member hears of it, and the journal
/// is replayed at start, so a crash loses no write that was acknowledged. A save that fails (a full
/// disk) leaves the file it would have replaced as it was and is tried again later; the objects
/// stay served from memory.
class SharedObjectPersistence : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
    static constexpr int kSaveDelayMs = 500;
    static constexpr int kMaxReadableNameBytes = 200;
    /// A failed save is tried again after this long.
    static constexpr int kRetryDelayMs = 2000;
    /// The journal's file in the folder; it holds length-prefixed records of the stored form,
    /// whose events are changes and removals.
    static inline const QString kJournalName = QStringLiteral("journal.qsj");
    /// Past this the objects are saved at once, which empties the journal.
    static constexpr qint64 kMaxJournalBytes = 64 * 1024 * 1024;

    SharedObjectPersistence(const QString &folder, SharedObjectStore *store, QObject *parent = nullptr);

    /// Puts every readable file's object into the store; unreadable files are skipped with a warning.
    /// Then replays the journal over them, saves what it changed and opens the journal for appends.
    int loadAll();
    void markChanged(const QString &objectName);
    /// Appends the slots' present state (a removal for those gone) to the journal, before the
    /// change is acknowledged.
    void journal(const StoredSharedObject &object, const QStringList &keys);
    /// Writes what changed, now. False when something could not be saved.
    bool saveNow();

    static QByteArray encode(const StoredSharedObject &object);
    static std::optional<StoredSharedObject> decode(const QByteArray &bytes);
    /// The file name of an object: its name with every character but letters, digits, "-", "_" and
    /// "." percent-encoded, then ".so"; for a name that would be too long, "h-", its SHA-256 and ".so".
    static QString fileNameOf(const QString &objectName);

    /// One journal record (without its length) and back.
    static QByteArray encodeRecord(const StoredSharedObject &object, const QStringList &keys);
    static std::optional<std::pair<QString, rtmp::SharedObjectMessage>> decodeRecord(const QByteArray &bytes);

private:
    int replayJournal();
    bool openJournal();
    void reportFailure(const QString &what);

    QString m_folder;
    SharedObjectStore *m_store;
    QSet<QString> m_dirty;
    QTimer m_timer;
    QFile m_journal;
    qint64 m_journalBytes = 0;
    qint64 m_lastFailureReportMs = -1;
};

} // namespace ozo::server
