#include "playback/unzip/PackageUnzip.h"

#include "playback/PlaybackLogging.h"
#include "playback/unzip/UnpackedFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

#include <memory>
#include <unordered_map>

namespace {

struct ArchiveCloser
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct EntryCloser
{
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

constexpr qint64 kChunkBytes = 64 * 1024;

bool isLink(zip_t *z, zip_uint64_t index)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) != 0)
        return false;
    if (opsys != ZIP_OPSYS_UNIX)
        return false;
    return S_ISLNK(attributes >> 16);
}

PackageUnzip::Result failed(PackageUnzip::Result r, PackageUnzip::Failure f, const QString &detail)
{
    r.failure = f;
    r.detail = detail;
    r.m_ok = false;
    return r;
}

} // namespace

QString PackageUnzip::resolveEntry(const QString &folder, const QString &entryName)
{
    if (entryName.isEmpty() || entryName.endsWith(QLatin1Char('/')))
        return {};
    if (entryName.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(entryName))
        return {};
    const QString root = QDir::cleanPath(folder);
    const QString resolved = QDir::cleanPath(root + QLatin1Char('/') + entryName);
    if (!resolved.startsWith(root + QLatin1Char('/')))
        return {};
    return resolved;
}

PackageUnzip::Result PackageUnzip::unzip(const QString &packageFile) const
{
    Result result;

    int error = 0;
    Archive archive(zip_open(QFile::encodeName(packageFile).constData(), ZIP_RDONLY, &error));
    if (!archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const QString detail = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return failed(result, Failure::NotAnArchive, detail);
    }

    // The caps are checked on the archive's own directory before anything is written, and the
    // byte cap again while streaming, since a directory may understate what an entry inflates to.
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || count > m_limits.maxEntries)
        return failed(result, Failure::TooManyEntries, QStringLiteral("%1 entries").arg(count));
    qint64 declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0)
            return failed(result, Failure::ReadFailed, QString::fromUtf8(zip_strerror(archive.get())));
        if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(m_limits.maxTotalBytes - declared))
            return failed(result, Failure::TooLarge, QStringLiteral("declared sizes pass the cap"));
        if (st.valid & ZIP_STAT_SIZE)
            declared += qint64(st.size);
    }

    QTemporaryDir dir(QDir::tempPath() + QLatin1Char('/') + UnpackedFolders::prefix() + QStringLiteral("XXXXXX"));
    if (!dir.isValid())
        return failed(result, Failure::WriteFailed, dir.errorString());
    dir.setAutoRemove(false);
    result.folder = dir.path();
    UnpackedFolders::claim(result.folder);

    QByteArray buffer(kChunkBytes, Qt::Uninitialized);
    qint64 written = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const zip_uint64_t index = zip_uint64_t(i);
        const char *rawName = zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS);
        if (!rawName)
            continue;
        const QString name = QString::fromUtf8(rawName);
        const QString target = resolveEntry(result.folder, name);
        if (target.isEmpty() || isLink(archive.get(), index)) {
            qCDebug(lcPlaybackUnzip) << "skipping entry" << name;
            continue;
        }

        const QFileInfo info(target);
        if (!QDir().mkpath(info.absolutePath()))
            return failed(result, Failure::WriteFailed, QStringLiteral("cannot make %1").arg(info.absolutePath()));

        Entry entry(zip_fopen_index(archive.get(), index, 0));
        if (!entry)
            return failed(result, Failure::ReadFailed, QString::fromUtf8(zip_strerror(archive.get())));
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return failed(result, Failure::WriteFailed, out.errorString());
        for (;;) {
            const zip_int64_t n = zip_fread(entry.get(), buffer.data(), zip_uint64_t(buffer.size()));
            if (n < 0)
                return failed(result, Failure::ReadFailed, QString::fromUtf8(zip_file_strerror(entry.get())));
            if (n == 0)
                break;
            written += n;
            if (written > m_limits.maxTotalBytes) {
                out.close();
                UnpackedFolders::remove(result.folder);
                result.folder.clear();
                return failed(result, Failure::TooLarge, QStringLiteral("unpacked content passes the cap"));
            }
            if (out.write(buffer.constData(), n) != n)
                return failed(result, Failure::WriteFailed, out.errorString());
        }
        if (!out.flush())
            return failed(result, Failure::WriteFailed, out.errorString());
    }
    result.m_ok = true;
    return result;
}
