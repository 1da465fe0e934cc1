#pragma once

#include "protocol/remoting/PendingCall.h"

#include <QSharedPointer>
#include <QString>

class IFileService;

/// The commands' way to "fileService"; a command makes a new one each time it runs. It takes the
/// service from ServiceLocator when it is made.
class FileDelegate
{
public:
    FileDelegate();

    /// "getFiles": the folder's File records.
    QSharedPointer<ozo::remoting::PendingCall> getFiles(const QString &folderPath);
    /// "checkAvailability": a number, 0 or less when the file is not available.
    QSharedPointer<ozo::remoting::PendingCall> checkFileAvailability(const QString &filePath);

private:
    IFileService *m_service;
};
