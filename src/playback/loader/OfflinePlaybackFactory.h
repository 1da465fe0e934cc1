#pragma once

#include "core/seams/IPlaybackLoaderFactory.h"

#include <QString>

/// The source of recorded events from an unpacked saved-session package. Its folder, shared by all
/// instances, is the base of every offline location.
class OfflinePlaybackFactory : public IPlaybackLoaderFactory
{
    Q_OBJECT
public:
    /// The largest recorded file read whole into memory.
    static constexpr qint64 kMaxFileBytes = qint64(1) << 30;

    explicit OfflinePlaybackFactory(QObject *parent = nullptr);

    static QString baseFile();
    static void setBaseFile(const QString &folder);

    /// Starts an OfflinePlaybackEventLoader, which replaces the area object's older loader.
    void createModuleLoader(BaseModule *module, const QString &name, IEventLoader *loader) override;
    void dropModuleLoader(BaseModule *module, const QString &name) override;
    /// Reads "session_info.events" from the package folder: the total time, the class session
    /// made from its fields; then "complete", or "fault" when the file is missing, unreadable,
    /// outside the folder or names its session with characters no file name may hold.
    void loadSessionInfo() override;

    /// Reads a recorded file of the package: false (with why) when it is missing, a link out of
    /// the package folder, too large or unreadable.
    static bool readPackageFile(const QString &path, QByteArray *bytes, QString *why);

private:
    void fault(const QString &why);
};
