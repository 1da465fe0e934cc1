#pragma once

#include "live/dataaccess/IFileService.h"
#include "protocol/remoting/RemotingService.h"

/// The client's "fileService": IFileService on the remoting service base.
class FileService : public ozo::remoting::RemotingService, public IFileService
{
public:
    QSharedPointer<ozo::remoting::PendingCall> getFiles(const QString &folderPath) override;
    QSharedPointer<ozo::remoting::PendingCall> getFilesByClassInfo(const QString &text, double number) override;
    QSharedPointer<ozo::remoting::PendingCall> removeFiles(const QString &folderPath,
                                                           const QStringList &fileNames) override;
    QSharedPointer<ozo::remoting::PendingCall> createDirectory(const QString &folderPath,
                                                               const QString &folderName) override;
    QSharedPointer<ozo::remoting::PendingCall> checkAvailability(const QString &filePath) override;

protected:
    void declareOperations() override;
};
