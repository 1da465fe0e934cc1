#include "playback/unzip/UnpackedFolders.h"

#include "playback/PlaybackLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>

#include <memory>
#include <string>
#include <unordered_map>

namespace {

QString lockPathOf(const QString &folder)
{
    return QDir::cleanPath(folder) + QStringLiteral(".lock");
}

struct Claims
{
    std::unordered_map<std::string, std::unique_ptr<QLockFile>> locks;
    ~Claims() { removeEverything(); }
    void removeEverything()
    {
        for (auto &entry : locks) {
            QDir(QString::fromStdString(entry.first)).removeRecursively();
            entry.second->unlock();
        }
        locks.clear();
    }
};

Claims &claims()
{
    static Claims c;
    return c;
}

} // namespace

QString UnpackedFolders::prefix()
{
    return QStringLiteral("quilo-package-");
}

void UnpackedFolders::claim(const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    auto lock = std::make_unique<QLockFile>(lockPathOf(clean));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        qCWarning(lcPlaybackUnzip) << "cannot claim the unpacked folder" << clean;
        return;
    }
    claims().locks[clean.toStdString()] = std::move(lock);
}

void UnpackedFolders::remove(const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    QDir(clean).removeRecursively();
    auto it = claims().locks.find(clean.toStdString());
    if (it != claims().locks.end()) {
        it->second->unlock();
        claims().locks.erase(it);
    }
}

void UnpackedFolders::removeAll()
{
    claims().removeEverything();
}

int UnpackedFolders::removeStale()
{
    int removed = 0;
    QDir temp(QDir::tempPath());
    const QFileInfoList entries =
        temp.entryInfoList({prefix() + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        const QString folder = entry.absoluteFilePath();
        if (claims().locks.count(QDir::cleanPath(folder).toStdString()))
            continue;
        // A claim that a running program holds cannot be taken; a left-over one can.
        QLockFile lock(lockPathOf(folder));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        if (QDir(folder).removeRecursively())
            ++removed;
        lock.unlock();
    }
    if (removed)
        qCInfo(lcPlaybackUnzip) << "removed" << removed << "unpacked folders of earlier runs";
    return removed;
}
