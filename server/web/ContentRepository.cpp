#include "server/web/ContentRepository.h"

#include "protocol/amf/AmfTypes.h"
#include "server/storage/Seed.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace ozo::server {

ContentRepository::ContentRepository(QString folder, QString recordingsFolder, const Seed &seed)
    : m_folder(std::move(folder)), m_recordingsFolder(std::move(recordingsFolder)), m_seed(seed)
{
}

bool ContentRepository::prepare(QString *error)
{
    if (!QDir().mkpath(m_folder)) {
        *error = QStringLiteral("cannot make the repository folder %1").arg(m_folder);
        return false;
    }
    m_root = QFileInfo(m_folder).canonicalFilePath();
    if (m_root.isEmpty()) {
        *error = QStringLiteral("cannot resolve the repository folder %1").arg(m_folder);
        return false;
    }
    return true;
}

ContentRepository::Resolved ContentRepository::inside(const QString &canonicalRoot, const QString &relative)
{
    Resolved r;
    if (canonicalRoot.isEmpty() || relative.contains(QLatin1Char('\\')) || relative.contains(QChar(0))) {
        r.status = Resolved::Refused;
        return r;
    }
    const QStringList segments = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &s : segments) {
        if (s.startsWith(QLatin1Char('.'))) { // ".", "..", and hidden names
            r.status = Resolved::Refused;
            return r;
        }
    }
    const QString candidate =
        segments.isEmpty() ? canonicalRoot : canonicalRoot + QLatin1Char('/') + segments.join(QLatin1Char('/'));
    const QFileInfo info(candidate);
    if (!info.exists()) {
        r.status = Resolved::Missing;
        r.localPath = candidate;
        return r;
    }
    const QString canonical = info.canonicalFilePath();
    if (canonical != canonicalRoot && !canonical.startsWith(canonicalRoot + QLatin1Char('/'))) {
        r.status = Resolved::Refused; // a symbolic link out of the repository
        return r;
    }
    // "a.txt/" names a folder; a file is not one.
    if (relative.endsWith(QLatin1Char('/')) && !QFileInfo(canonical).isDir()) {
        r.status = Resolved::Refused;
        return r;
    }
    r.status = Resolved::Found;
    r.localPath = canonical;
    return r;
}

QString ContentRepository::normalized(const QString &repositoryPath)
{
    return QLatin1Char('/') + repositoryPath.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

QString ContentRepository::recordingPrefixOf(const SeedClassSession &session)
{
    return normalized(session.repositoryPath + QStringLiteral("/playback/online/") + session.name()) + QLatin1Char('/');
}

const SeedClassSession *ContentRepository::recordingSessionOf(const QString &repositoryPath) const
{
    // Taken apart as inside() takes it, so "a//b" and "a/b" name the same recording; the
    // recording's own folder is part of it.
    const QString normal = normalized(repositoryPath) + QLatin1Char('/');
    for (const SeedClassSession &s : m_seed.classSessions()) {
        if (normal.startsWith(recordingPrefixOf(s)))
            return &s;
    }
    return nullptr;
}

ContentRepository::Resolved ContentRepository::resolve(const QString &repositoryPath) const
{
    const Resolved here = inside(m_root, repositoryPath);
    if (here.status != Resolved::Missing)
        return here;
    const SeedClassSession *s = recordingSessionOf(repositoryPath);
    if (!s)
        return here;
    // The segments were checked above, so a plain prefix test cannot be fooled by "..".
    const QString recordings = QFileInfo(QDir(m_recordingsFolder).filePath(s->name())).canonicalFilePath();
    if (recordings.isEmpty())
        return here;
    const QString trailing = repositoryPath.endsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    const Resolved recorded =
        inside(recordings, normalized(repositoryPath).mid(recordingPrefixOf(*s).size()) + trailing);
    return recorded.status == Resolved::Missing ? here : recorded;
}

QVariantList ContentRepository::list(const QString &repositoryPath, bool *refused) const
{
    *refused = false;
    const Resolved r = inside(m_root, repositoryPath);
    if (r.status == Resolved::Refused) {
        *refused = true;
        return {};
    }
    if (r.status != Resolved::Found || !QFileInfo(r.localPath).isDir())
        return {};
    QFileInfoList entries =
        QDir(r.localPath).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::DirsFirst | QDir::Name);
    QVariantList records;
    for (const QFileInfo &e : std::as_const(entries)) {
        if (records.size() >= kMaxListedEntries)
            break;
        // Entries that lead out of the repository are not shown.
        const QString canonical = e.canonicalFilePath();
        if (canonical.isEmpty() || !canonical.startsWith(m_root + QLatin1Char('/')))
            continue;
        amf::TypedObject file;
        file.alias = kFileAlias;
        file.fields = {
            {QStringLiteral("name"), e.fileName()},
            {QStringLiteral("size"), e.isDir() ? 0.0 : double(e.size())},
            {QStringLiteral("isDirectory"), e.isDir()},
            {QStringLiteral("modifiedDate"), e.lastModified().toUTC()},
            {QStringLiteral("isAvailableOnline"), e.isFile()},
        };
        records.append(QVariant::fromValue(file));
    }
    return records;
}

double ContentRepository::availability(const QString &repositoryPath) const
{
    const Resolved r = inside(m_root, repositoryPath);
    if (r.status != Resolved::Found)
        return 0;
    const QFileInfo info(r.localPath);
    if (info.isFile())
        return 1;
    if (!info.isDir())
        return 0;
    return double(QDir(r.localPath).entryList(QDir::Files | QDir::NoDotAndDotDot).size());
}

QByteArray ContentRepository::contentTypeOf(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    static const QHash<QString, QByteArray> types = {
        {QStringLiteral("png"), "image/png"},
        {QStringLiteral("jpg"), "image/jpeg"},
        {QStringLiteral("jpeg"), "image/jpeg"},
        {QStringLiteral("gif"), "image/gif"},
        {QStringLiteral("swf"), "application/x-shockwave-flash"},
        {QStringLiteral("flv"), "video/x-flv"},
        {QStringLiteral("pdf"), "application/pdf"},
        {QStringLiteral("txt"), "text/plain; charset=utf-8"},
        {QStringLiteral("xml"), "application/xml"},
        {QStringLiteral("json"), "application/json"},
    };
    return types.value(suffix, QByteArrayLiteral("application/octet-stream"));
}

} // namespace ozo::server
