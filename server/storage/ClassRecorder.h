#pragma once

// What the recordings hold, for whoever reads them (the replay sources, the package unpacker):
//
// recordings/<session>/
//   session_info.events      one AMF0 object {totalTime, groupNo, dateTime, courseName, courseCode},
//                            written when the class is finished and again whenever the server stops
//                            while it records; courseCode "_" groupNo "_" dateTime is the session name.
//   events/<session>_<area>.events
//                            one file per shared object of the session: AMF0 objects (marker 0x03)
//                            {key, timeStamp, value} back to back, no header. key is the slot name as
//                            stored, so a slot written transient keeps its leading "@". value is the
//                            slot's value as the clients sent it (byte arrays as AMF3 byte arrays
//                            behind the AVM+ marker, as on the wire). No record uses internalValue.
//                            A removed slot is a record whose value is null, as a live client gets a
//                            removal (a change with no value); a transient object that goes with its
//                            last member records null for each of its slots, so a replay ends empty
//                            as a late joiner would find it.
//   media/<stream>.flv       each announced stream; its time 0 is the timeStamp of the user_stream#
//                            record that announced it (see SessionStreamRecorder); when the stream
//                            ends the server writes user_stream# "null". A name published again is
//                            kept as "<stream>-2.flv", ...; readers open "<stream>.flv".
//   converted_simple/, converted_animated/
//                            copies of the class folder's converted documents, taken when the
//                            recording closes: every document of the folder, since a session may
//                            show one that was uploaded in an earlier session of the class.
//
// Time stamps are milliseconds from the recording's start, the first change of the session (its
// first participant joining), and never decrease within a file. A fresh recording first records,
// at 0, what the session's objects already hold (objects restored from storage). A recording that
// the server finds on start (a restart) goes on from its totalTime.

#include "server/storage/SharedObjectObserver.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace ozo::server {

class SharedObjectStore;

/// Records the shared objects of every class session into its recording folder while the class
/// runs: the store tells it of each change, which it stamps at once and writes in batches a few
/// milliseconds later. It also keeps when each stream was announced, for the stream recordings.
class ClassRecorder : public QObject, public SharedObjectObserver
{
    Q_OBJECT

public:
    /// The session fields of the session info file, and the class folder of its documents.
    struct SessionInfo
    {
        QString courseCode;
        QString courseName;
        int groupNo = 0;
        QString dateTime;
        QString repositoryPath;
    };
    using SessionLookup = std::function<std::optional<SessionInfo>(const QString &session)>;

    /// How long a change waits before it is written, so that bursts go out in one write per file.
    static constexpr int kFlushDelayMs = 5;
    static inline const QString kSessionInfoFile = QStringLiteral("session_info.events");
    static inline const QString kEventsFolder = QStringLiteral("events");
    static inline const QString kMediaFolder = QStringLiteral("media");
    static inline const QStringList kContentFolders = {QStringLiteral("converted_simple"),
                                                       QStringLiteral("converted_animated")};

    /// Only sessions the lookup knows are recorded.
    ClassRecorder(QString recordingsFolder, const SharedObjectStore &store, SessionLookup lookup,
                  QObject *parent = nullptr);
    ~ClassRecorder() override;

    /// The content repository's folder, whose class folders hold the converted documents.
    void setContentFolder(const QString &folder) { m_contentFolder = folder; }
    QString recordingsFolder() const { return m_folder; }

    void slotChanged(const StoredSharedObject &object, const QString &key, const QVariant &value) override;

    /// Milliseconds since the session's recording started; -1 while it records nothing.
    qint64 positionMs(const QString &session) const;
    /// When the stream was last announced (its user_stream# record), not before sinceMs.
    std::optional<qint64> announcedAtMs(const QString &session, const QString &streamName, qint64 sinceMs) const;

    /// The class is finished: its changes are written, its session info and documents too, and
    /// nothing more of it is recorded.
    void finish(const QString &session);
    /// The server stops: every open recording is closed as finish() does, and may go on after a start.
    void stop();
    /// Writes every change that waits.
    void flush();

    /// A name may stand as one segment of a recording path: not empty, no "/", "\", NUL or other
    /// control character, and no leading "." (so neither "." nor "..").
    static bool isSafeName(const QString &name);
    /// Copies a recording shipped elsewhere (with a seed) into to, unless to holds one already.
    static void install(const QString &from, const QString &to);
    /// The session info file's content.
    static QByteArray sessionInfo(const SessionInfo &info, qint64 totalTimeMs);
    /// One record of an event file.
    static QByteArray record(const QString &key, qint64 timeStampMs, const QVariant &value);

private:
    struct Pending
    {
        QString key;
        qint64 timeStampMs = 0;
        QVariant value;
    };
    struct Recording
    {
        SessionInfo info;
        QString folder;
        QElapsedTimer clock;
        qint64 offsetMs = 0; ///< what an earlier run recorded
        /// Changes not written yet, by object name, in order.
        std::map<QString, QList<Pending>> pending;
        QHash<QString, qint64> announcements; ///< stream name -> time of its latest announcement
        QSet<QString> failedFiles;            ///< said once each
        qint64 now() const { return offsetMs + clock.elapsed(); }
    };

    Recording *begin(const QString &session, const StoredSharedObject &changing, const QString &changingKey);
    void append(Recording &r, const QString &objectName, const QString &key, const QVariant &value);
    void write(Recording &r);
    void close(const QString &session, Recording &r);
    void copyDocuments(const Recording &r) const;
    /// What an earlier run recorded: the totalTime of its session info or its last time stamp,
    /// whichever is later.
    static qint64 recordedBefore(const QString &folder);

    QString m_folder;
    const SharedObjectStore &m_store;
    SessionLookup m_lookup;
    QString m_contentFolder;
    std::map<QString, std::unique_ptr<Recording>> m_recordings;
    QSet<QString> m_finished;
    QTimer m_flushTimer;
};

} // namespace ozo::server
