#include "shell/command/ConfigurationDelegate.h"

#include "core/framework/Services.h"
#include "core/util/XmlTree.h"

#include <memory>

ConfigurationDelegate::ConfigurationDelegate(IConfigurationResponder *responder) : m_responder(responder) {}

void ConfigurationDelegate::getConfiguration(const QString &url)
{
    std::shared_ptr<IConfigurationResponder> responder(m_responder);
    HttpService *service = Services::getInstance()->getHTTPService(QStringLiteral("confService"));
    if (!service) {
        responder->fault(QStringLiteral("no configuration service"));
        return;
    }
    service->setUrl(QUrl(url));
    HttpCall *call = service->send();
    QObject::connect(call, &HttpCall::result, call, [responder](const QByteArray &body, int) {
        QString error;
        const QVariant tree = XmlTree::decode(body, &error);
        if (!tree.isValid())
            responder->fault(error);
        else
            responder->result(tree);
    });
    QObject::connect(call, &HttpCall::fault, call,
                     [responder](const QString &message, int) { responder->fault(message); });
}
