#pragma once

#include "core/util/AreaSingleton.h"

#include <memory>

class ClassService;
class DateService;
class FileService;
class UserService;
class IClassService;
class IDateService;
class IFileService;
class IUserService;

namespace ozo::remoting {
class RemotingChannel;
}

/// The program's holder of the four remoting services, created at the first access and kept for the
/// run. The channel set up from the configuration registers them (registerOn) before any call.
class ServiceLocator : public AreaSingleton<ServiceLocator>
{
public:
    /// The same as getInstance().
    static ServiceLocator *instance() { return getInstance(); }

    ~ServiceLocator();

    IClassService *classService() const;
    IDateService *dateService() const;
    IFileService *fileService() const;
    IUserService *userService() const;

    /// Registers the services on the channel, which holds the gateway's address and the time-out, in
    /// the order "classService", "dateService", "fileService", "userService".
    void registerOn(ozo::remoting::RemotingChannel *channel);

private:
    friend class AreaSingleton<ServiceLocator>;
    ServiceLocator();

    std::unique_ptr<ClassService> m_classService;
    std::unique_ptr<DateService> m_dateService;
    std::unique_ptr<FileService> m_fileService;
    std::unique_ptr<UserService> m_userService;
};
