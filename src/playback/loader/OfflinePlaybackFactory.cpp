#include "playback/loader/OfflinePlaybackFactory.h"

#include "core/model/GlobalModel.h"
#include "core/util/HookSlot.h"
#include "core/util/pathresolve/IPathResolve.h"
#include "core/util/pathresolve/PathResolverFactory.h"
#include "core/vo/ClassSession.h"
#include "live/connection/model/ConnectionModel.h"
#include "playback/PlaybackLogging.h"
#include "playback/events/PlaybackSourceEvent.h"
#include "playback/loader/ModuleLoaderRegistry.h"
#include "playback/loader/OfflinePlaybackEventLoader.h"
#include "playback/loader/PlaybackNames.h"
#include "playback/loader/SessionInfo.h"
#include "playback/model/PlaybackModel.h"

#include <QFile>
#include <QFileInfo>

static QString &base()
{
    static HookSlot<QString> folder;
    return folder.value();
}

OfflinePlaybackFactory::OfflinePlaybackFactory(QObject *parent) : IPlaybackLoaderFactory(parent) {}

QString OfflinePlaybackFactory::baseFile()
{
    return base();
}

void OfflinePlaybackFactory::setBaseFile(const QString &folder)
{
    base() = folder;
}

void OfflinePlaybackFactory::createModuleLoader(BaseModule *module, const QString &name, IEventLoader *loader)
{
    // The old loader goes first: its hold has the same name as the new one's.
    ModuleLoaderRegistry *registry = ModuleLoaderRegistry::getInstance();
    registry->drop(module, name);
    auto *l = new OfflinePlaybackEventLoader(module, name, loader);
    registry->adopt(l);
    l->start();
}

void OfflinePlaybackFactory::dropModuleLoader(BaseModule *module, const QString &name)
{
    if (ModuleLoaderRegistry *registry = ModuleLoaderRegistry::existingInstance())
        registry->drop(module, name);
}

bool OfflinePlaybackFactory::readPackageFile(const QString &path, QByteArray *bytes, QString *why)
{
    if (path.isEmpty()) {
        *why = QStringLiteral("a name that leaves the package folder");
        return false;
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        *why = QStringLiteral("no such file");
        return false;
    }
    if (!PlaybackNames::isInside(path, baseFile())) {
        *why = QStringLiteral("the file lies outside the package folder");
        return false;
    }
    if (!info.isFile() || info.size() > kMaxFileBytes) {
        *why = QStringLiteral("not a file of a readable size");
        return false;
    }
    QFile file(info.canonicalFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        *why = file.errorString();
        return false;
    }
    *bytes = file.readAll();
    return true;
}

void OfflinePlaybackFactory::fault(const QString &why)
{
    qCWarning(lcPlaybackLoad).noquote() << "the saved session could not be loaded:" << why;
    PlaybackSourceEvent event(PlaybackSourceEvent::FAULT, why);
    dispatchEvent(event);
}

void OfflinePlaybackFactory::loadSessionInfo()
{
    const QString path = PathResolverFactory::getPathResolve()->resolvePath(PathResolverFactory::ROOT,
                                                                            QStringLiteral("session_info.events"));
    QByteArray bytes;
    QString why;
    if (!readPackageFile(path, &bytes, &why)) {
        fault(QStringLiteral("session info: ") + why);
        return;
    }
    SessionInfo info;
    if (!SessionInfo::parse(bytes, &info, &why)) {
        fault(why);
        return;
    }
    GlobalModel *global = GlobalModel::getInstance();
    auto *session = new ClassSession(global);
    session->setGroupNo(info.groupNo);
    session->setDatetime(info.dateTime);
    session->setCourseName(info.courseName);
    session->setCourseCode(info.courseCode);
    // The session name names every event file: it must stay one plain file name.
    if (!PlaybackNames::isSafeSegment(session->getName())) {
        delete session;
        fault(QStringLiteral("the session info file names its session with characters no file name may hold"));
        return;
    }
    PlaybackModel::getInstance()->setTotalTime(info.totalTime);
    ClassSession *old = global->session();
    global->setSession(session);
    if (old && old->parent() == global && old != session)
        old->deleteLater();
    ConnectionModel::getInstance()->setNetConnected(true);
    PlaybackSourceEvent event(PlaybackSourceEvent::COMPLETE);
    dispatchEvent(event);
}
