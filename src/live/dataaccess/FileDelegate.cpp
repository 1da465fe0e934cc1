#include "live/dataaccess/FileDelegate.h"

#include "live/dataaccess/IFileService.h"
#include "live/dataaccess/ServiceLocator.h"

FileDelegate::FileDelegate() : m_service(ServiceLocator::instance()->fileService()) {}

QSharedPointer<ozo::remoting::PendingCall> FileDelegate::getFiles(const QString &folderPath)
{
    return m_service->getFiles(folderPath);
}

QSharedPointer<ozo::remoting::PendingCall> FileDelegate::checkFileAvailability(const QString &filePath)
{
    return m_service->checkAvailability(filePath);
}
