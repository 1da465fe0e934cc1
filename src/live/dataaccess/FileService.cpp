#include "live/dataaccess/FileService.h"

void FileService::declareOperations()
{
    declareOperation(QStringLiteral("getFiles"));
    declareOperation(QStringLiteral("getFilesByClassInfo"));
    declareOperation(QStringLiteral("removeFiles"));
    declareOperation(QStringLiteral("createDirectory"));
    declareOperation(QStringLiteral("checkAvailability"));
}

QSharedPointer<ozo::remoting::PendingCall> FileService::getFiles(const QString &folderPath)
{
    return call(QStringLiteral("getFiles"), {folderPath});
}

QSharedPointer<ozo::remoting::PendingCall> FileService::getFilesByClassInfo(const QString &text, double number)
{
    return call(QStringLiteral("getFilesByClassInfo"), {text, number});
}

QSharedPointer<ozo::remoting::PendingCall> FileService::removeFiles(const QString &folderPath,
                                                                    const QStringList &fileNames)
{
    return call(QStringLiteral("removeFiles"), {folderPath, fileNames});
}

QSharedPointer<ozo::remoting::PendingCall> FileService::createDirectory(const QString &folderPath,
                                                                        const QString &folderName)
{
    return call(QStringLiteral("createDirectory"), {folderPath, folderName});
}

QSharedPointer<ozo::remoting::PendingCall> FileService::checkAvailability(const QString &filePath)
{
    return call(QStringLiteral("checkAvailability"), {filePath});
}
