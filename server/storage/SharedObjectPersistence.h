#pragma once

#include "server/storage/SharedObjectStore.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <optional>

namespace ozo::server {

/// Keeps the persistent shared objects in a folder across restarts: one file per object, written a
/// moment after it changes (so a burst of writes costs one save) and when the server stops.
/// A file holds "QSO1", the session name and the object as one shared-object message of changes.
class SharedObjectPersistence : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
    static constexpr int kSaveDelayMs = 500;
    static constexpr int kMaxReadableNameBytes = 200;

    SharedObjectPersistence(const QString &folder, SharedObjectStore *store, QObject *parent = nullptr);

    /// Puts every readable file's object into the store; unreadable files are skipped with a warning.
    int loadAll();
    void markChanged(const QString &objectName);
    /// Writes what changed, now.
    void saveNow();

    static QByteArray encode(const StoredSharedObject &object);
    static std::optional<StoredSharedObject> decode(const QByteArray &bytes);
    /// The file name of an object: its name with every character but letters, digits, "-", "_" and
    /// "." percent-encoded, then ".so"; for a name that would be too long, "h-", its SHA-256 and ".so".
    static QString fileNameOf(const QString &objectName);

private:
    QString m_folder;
    SharedObjectStore *m_store;
    QSet<QString> m_dirty;
    QTimer m_timer;
};

} // namespace ozo::server
