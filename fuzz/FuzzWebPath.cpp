// Request targets as the web side takes them apart: path and query split at the first "?", the
// session name of the media-host lookup and the repository path percent-decoded, and the repository
// path resolved below a real folder (with a link out of it). It must never crash, and no target may
// reach a file outside the folder.
#include "server/web/ContentRepository.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using ozo::server::ContentRepository;

namespace {

/// root/, root/PHY101/slides/1.png, root/out -> /
QString repositoryRoot()
{
    static QTemporaryDir dir;
    static const QString root = [] {
        const QString r = QDir(dir.path()).canonicalPath() + QStringLiteral("/repo");
        QDir().mkpath(r + QStringLiteral("/PHY101/slides"));
        QFile png(r + QStringLiteral("/PHY101/slides/1.png"));
        if (png.open(QIODevice::WriteOnly))
            png.write("png");
        QFile::link(QStringLiteral("/"), r + QStringLiteral("/out"));
        return r;
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray target(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype q = target.indexOf('?');
    const QByteArray path = q < 0 ? target : target.left(q);
    const QByteArray query = q < 0 ? QByteArray() : target.mid(q + 1);
    QString::fromUtf8(QByteArray::fromPercentEncoding(query));

    const QString root = repositoryRoot();
    const QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(path));
    const ContentRepository::Resolved r = ContentRepository::inside(root, decoded);
    if (r.status == ContentRepository::Resolved::Found || r.status == ContentRepository::Resolved::Missing) {
        const QString local = QDir::cleanPath(r.localPath);
        if (local != root && !local.startsWith(root + QLatin1Char('/')))
            std::abort();
        if (r.status == ContentRepository::Resolved::Found && QFileInfo(r.localPath).canonicalFilePath() != r.localPath)
            std::abort();
    }
    return 0;
}
