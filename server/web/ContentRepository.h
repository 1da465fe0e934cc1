#pragma once

#include <QString>
#include <QVariantList>

namespace ozo::server {

class Seed;
struct SeedClassSession;

/// The content repository on disk: repository paths ("/classes/X/converted_simple/d/slide-1.png")
/// map to files below one folder, and never outside it: "." and ".." segments, backslashes, NULs and
/// hidden names are refused, and the canonical path (symbolic links resolved) must stay inside. A
/// class session's online recording ("<repositoryPath>/playback/online/<session name>/...") missing
/// from the folder is looked up in the media side's recordings of that session.
class ContentRepository
{
public:
    static constexpr int kMaxListedEntries = 10000;
    /// The class alias of the file records the file service lists.
    static inline const QString kFileAlias = QStringLiteral("File");

    struct Resolved
    {
        enum Status
        {
            Found = 1,
            Missing,
            Refused,
        };
        Status status = Missing;
        QString localPath; ///< the file or folder on disk (for Missing: where it would be)
    };

    ContentRepository(QString folder, QString recordingsFolder, const Seed &seed);

    /// Makes the folder when missing and fixes its canonical path; false (with why) when it cannot.
    bool prepare(QString *error);
    QString folder() const { return m_root; }

    /// The entry at a repository path, with the recordings as fall-back for online recordings.
    Resolved resolve(const QString &repositoryPath) const;
    /// The class session whose online recording a repository path is or lies in
    /// ("<repositoryPath>/playback/online/<session name>" and below), or null: a session's private data.
    const SeedClassSession *recordingSessionOf(const QString &repositoryPath) const;
    /// The file records of a folder ("File" typed records: name, size, isDirectory, modifiedDate,
    /// isAvailableOnline), folders first, then by name; a missing folder lists nothing. refused is set
    /// when the path is refused.
    QVariantList list(const QString &repositoryPath, bool *refused) const;
    /// Above 0 when the entry is there: a folder (the slides of a simple conversion) counts its files,
    /// a file counts 1; 0 otherwise.
    double availability(const QString &repositoryPath) const;

    /// The type a repository file is served with; anything not listed as plain octets.
    static QByteArray contentTypeOf(const QString &fileName);
    /// The entry at relative below canonicalRoot, refusing any way out of it.
    static Resolved inside(const QString &canonicalRoot, const QString &relative);

private:
    /// A repository path as one "/"-led string without empty segments.
    static QString normalized(const QString &repositoryPath);
    /// The "/"-led, "/"-ended prefix of a session's online recording.
    static QString recordingPrefixOf(const SeedClassSession &session);

    QString m_folder;
    QString m_recordingsFolder;
    QString m_root; ///< canonical
    const Seed &m_seed;
};

} // namespace ozo::server
