// Saved-session packages as a participant opens them: the input is written to a file and unpacked.
// Nothing may crash, and whatever the archive names, every file it leaves must lie inside the new
// folder: nothing else may appear in the temporary folder the unpacking works in.
#include "playback/unzip/PackageUnzip.h"
#include "playback/unzip/UnpackedFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// The unpacking makes its folders in the temporary folder; this one is the run's own.
const QString &sandbox()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = QDir(dir.path()).canonicalPath();
        qputenv("TMPDIR", QFile::encodeName(p));
        return p;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString root = sandbox();
    const QString package = root + QStringLiteral("/input.ozo");
    {
        QFile f(package);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    PackageUnzip::Limits limits;
    limits.maxTotalBytes = 16 * 1024 * 1024;
    limits.maxEntries = 1000;
    const PackageUnzip::Result result = PackageUnzip(limits).unzip(package);
    const QString folder = result.folder.isEmpty() ? QString() : QFileInfo(result.folder).canonicalFilePath();
    if (result.ok() && folder.isEmpty())
        std::abort();
    if (!folder.isEmpty() && QFileInfo(folder).path() != root)
        std::abort();
    // Whatever is there besides the input must be the package's folder, lying inside it, and the
    // lock file that claims it for this run.
    const QStringList names =
        QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (name == QLatin1String("input.ozo"))
            continue;
        const QString path = root + QLatin1Char('/') + name;
        if (path != folder && path != folder + QStringLiteral(".lock"))
            std::abort();
    }
    if (!folder.isEmpty()) {
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            if (entry.isSymLink())
                std::abort();
            const QString canonical = entry.canonicalFilePath();
            if (!canonical.startsWith(folder + QLatin1Char('/')))
                std::abort();
        }
        UnpackedFolders::remove(folder);
    }
    return 0;
}
