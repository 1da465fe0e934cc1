#include "live/dataaccess/ServiceLocator.h"

#include "core/util/ObjectTranslator.h"
#include "live/dataaccess/ClassService.h"
#include "live/dataaccess/DateService.h"
#include "live/dataaccess/FileService.h"
#include "live/dataaccess/UserService.h"
#include "protocol/remoting/RemotingChannel.h"

ServiceLocator::ServiceLocator()
    : m_classService(std::make_unique<ClassService>()), m_dateService(std::make_unique<DateService>()),
      m_fileService(std::make_unique<FileService>()), m_userService(std::make_unique<UserService>())
{
    // User and file records must arrive as the program's records, never as plain records that
    // would keep members (a password) the record classes have no place for.
    ObjectTranslator::registerAliases();
}

ServiceLocator::~ServiceLocator() = default;

IClassService *ServiceLocator::classService() const
{
    return m_classService.get();
}

IDateService *ServiceLocator::dateService() const
{
    return m_dateService.get();
}

IFileService *ServiceLocator::fileService() const
{
    return m_fileService.get();
}

IUserService *ServiceLocator::userService() const
{
    return m_userService.get();
}

void ServiceLocator::registerOn(ozo::remoting::RemotingChannel *channel)
{
    if (!channel)
        return;
    channel->registerService(QStringLiteral("classService"), m_classService.get());
    channel->registerService(QStringLiteral("dateService"), m_dateService.get());
    channel->registerService(QStringLiteral("fileService"), m_fileService.get());
    channel->registerService(QStringLiteral("userService"), m_userService.get());
}
