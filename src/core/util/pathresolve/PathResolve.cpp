#include "core/seams/IPlaybackLoaderFactory.h"

#include "core/CoreLogging.h"
#include "core/seams/PlaybackHooks.h"
#include "core/model/GlobalModel.h"
#include "core/util/StringUtils.h"
#include "core/util/pathresolve/OfflinePathResolve.h"
#include "core/util/pathresolve/OnlinePathResolve.h"
#include "core/util/pathresolve/PathResolverFactory.h"
#include "core/vo/ClassMode.h"

#include <QDir>
#include <QStringList>
#include <QUrl>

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
        return PlaybackHooks::onlineBaseURL() + PathResolverFactory::encodeSegments(StringUtils::makePath(sessionRepository)) +
               QStringLiteral("/playback/online/") + PathResolverFactory::encodeSegments(sessionName) + folder + PathResolverFactory::encodeSegments(fileName);
    }
    const Configuration *configuration = global->configuration();
    const QString repository = configuration ? configuration->repo().toMap().value(QStringLiteral("path")).toString()
                                             : QString();
    const QString path = StringUtils::makePath(repository + sessionRepository + folder);
    return global->protocol() + QStringLiteral("//") + global->host() + PathResolverFactory::encodeSegments(path) +
           PathResolverFactory::encodeSegments(fileName);
}

QString OfflinePathResolve::resolvePath(const QString &folder, const QString &fileName) const
{
    const QString base = PlaybackHooks::offlineBaseFile();
    const QString normalized = QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (normalized.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(fileName) ||
        normalized.split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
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
    if (folder == PathResolverFactory::SIMPLE_CONTENT && GlobalModel::isMobile())
        return QStringLiteral("file://") + path;
    return path;
}
