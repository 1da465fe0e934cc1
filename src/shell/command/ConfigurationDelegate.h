#pragma once

#include <QString>
#include <QVariant>

/// Receives the answer of the configuration fetch.
class IConfigurationResponder
{
public:
    virtual ~IConfigurationResponder() = default;
    /// The decoded document: {"configuration": tree}.
    virtual void result(const QVariant &document) = 0;
    virtual void fault(const QString &reason) = 0;
};

/// Fetches the configuration document through the registry's "confService" and decodes its XML.
class ConfigurationDelegate
{
public:
    /// Takes ownership of the responder; it lives until the answer or the failure.
    explicit ConfigurationDelegate(IConfigurationResponder *responder);
    void getConfiguration(const QString &url);

private:
    IConfigurationResponder *m_responder;
};
