#include "core/framework/Services.h"

static Services *s_services = nullptr;

Services *Services::getInstance()
{
    if (!s_services)
        s_services = new Services;
    return s_services;
}

void Services::releaseInstance()
{
    delete s_services;
    s_services = nullptr;
}

void Services::addService(const QString &name, HttpService *service)
{
    if (HttpService *old = m_services.value(name); old && old != service)
        delete old;
    service->setParent(this);
    m_services.insert(name, service);
}

HttpService *Services::getHTTPService(const QString &name) const
{
    return m_services.value(name);
}
