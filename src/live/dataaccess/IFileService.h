#pragma once

#include "protocol/remoting/PendingCall.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>

/// The content folders of the gateway's "fileService".
/// Each operation makes one call with its arguments in order and returns the pending call.
class IFileService
{
public:
    virtual ~IFileService() = default;

    /// The folder's File records.
    virtual QSharedPointer<ozo::remoting::PendingCall> getFiles(const QString &folderPath) = 0;
    /// Declared by the gateway; the client never calls it.
    virtual QSharedPointer<ozo::remoting::PendingCall> getFilesByClassInfo(const QString &text, double number) = 0;
    virtual QSharedPointer<ozo::remoting::PendingCall> removeFiles(const QString &folderPath,
                                                                   const QStringList &fileNames) = 0;
    virtual QSharedPointer<ozo::remoting::PendingCall> createDirectory(const QString &folderPath,
                                                                       const QString &folderName) = 0;
    /// A number; 0 or less means the file is not available.
    virtual QSharedPointer<ozo::remoting::PendingCall> checkAvailability(const QString &filePath) = 0;
};
