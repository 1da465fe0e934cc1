#include "core/seams/IPlaybackLoaderFactory.h"

#include "core/CoreLogging.h"
#include "core/model/GlobalModel.h"
#include "core/seams/PlaybackHooks.h"
#include "core/util/StringUtils.h"
#include "core/util/pathresolve/OfflinePathResolve.h"
#include "core/util/pathresolve/OnlinePathResolve.h"
#include "core/util/pathresolve/PathResolverFactory.h"
#include "core/vo/ClassMode.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace {

/// NUL and the other control characters have no place in a file name or an address.
bool hasControl(const QString &name)
{
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

/// A name from a recording that would step out of its folder once it is part of a path. A
/// recorded stream's file is one name in the media folder, never a path below it.
bool leavesFolder(const QString &folder, const QString &fileName)
{
    if (folder == PathResolverFactory::MEDIA &&
        (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))))
        return true;
    const QString normalized = QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (normalized.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(fileName) || hasControl(fileName))
        return true;
    const QStringList segments = normalized.split(QLatin1Char('/'));
    return segments.contains(QStringLiteral("..")) || segments.contains(QStringLiteral("."));
}

} // namespace

IPathResolve *PathResolverFactory::getPathResolve()
{
    if (GlobalModel::getInstance()->classMode() == ClassMode::PLAYBACK &&
        PlaybackHooks::mode() == QLatin1String("offline"))
        return OfflinePathResolve::getInstance();
    return OnlinePathResolve::getInstance();
}

QString PathResolverFactory::encodeSegments(const QString &path)
{
    const QStringList segments = path.split(QLatin1Char('/'));
    QStringList encoded;
    encoded.reserve(segments.size());
    for (const QString &s : segments)
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(s));
    return encoded.join(QLatin1Char('/'));
}

QString OnlinePathResolve::resolvePath(const QString &folder, const QString &fileName) const
{
    GlobalModel *global = GlobalModel::getInstance();
    const ClassSession *session = global->session();
    const QString sessionRepository = session ? session->repositoryPath() : QString();
    // Every name from outside is encoded segment by segment; "#" in a stream name becomes %23 this
    // way under every folder, so no name is ever cut at a fragment mark.
    if (global->classMode() == ClassMode::PLAYBACK) {
        const QString sessionName = session ? session->getName() : QString();
        // The session name is one segment of the address, "/" in it included; a file name that
        // steps out of its folder is refused.
        if (leavesFolder(folder, fileName) || sessionName.contains(QStringLiteral("..")) || hasControl(sessionName)) {
            qCWarning(lcPath) << "refused a recorded name that leaves its folder";
            return QString();
        }
        return PlaybackHooks::onlineBaseURL() +
               PathResolverFactory::encodeSegments(StringUtils::makePath(sessionRepository)) +
               QStringLiteral("/playback/online/") + QString::fromLatin1(QUrl::toPercentEncoding(sessionName)) +
               folder + PathResolverFactory::encodeSegments(fileName);
    }
    const Configuration *configuration = global->configuration();
    const QString repository =
        configuration ? configuration->repo().toMap().value(QStringLiteral("path")).toString() : QString();
    const QString path = StringUtils::makePath(repository + sessionRepository + folder);
    return global->protocol() + QStringLiteral("//") + global->host() + PathResolverFactory::encodeSegments(path) +
           PathResolverFactory::encodeSegments(fileName);
}

QString OfflinePathResolve::resolvePath(const QString &folder, const QString &fileName) const
{
    const QString base = PlaybackHooks::offlineBaseFile();
    if (leavesFolder(folder, fileName)) {
        qCWarning(lcPath) << "refused a name that leaves the package folder";
        return QString();
    }
    const QString path = base + folder + fileName;
    // Belt and braces: the cleaned path must still lie inside the unpacked folder.
    const QString root = QDir::cleanPath(base);
    const QString cleaned = QDir::cleanPath(path);
    if (!root.isEmpty() && cleaned != root && !cleaned.startsWith(root + QLatin1Char('/'))) {
        qCWarning(lcPath) << "refused a name that leaves the package folder";
        return QString();
    }
    // A link inside the package must not lead out of it either.
    const QFileInfo target(cleaned);
    if (!root.isEmpty() && target.exists()) {
        const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
        const QString canonical = target.canonicalFilePath();
        if (canonicalRoot.isEmpty() ||
            (canonical != canonicalRoot && !canonical.startsWith(canonicalRoot + QLatin1Char('/')))) {
            qCWarning(lcPath) << "refused a link that leaves the package folder";
            return QString();
        }
    }
    if (folder == PathResolverFactory::SIMPLE_CONTENT && GlobalModel::isMobile())
        return QStringLiteral("file://") + path;
    return path;
}
