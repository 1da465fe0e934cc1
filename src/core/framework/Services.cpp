#include "core/framework/Services.h"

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
