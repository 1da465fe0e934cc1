#pragma once

#include "shell/command/ConfigurationDelegate.h"

#include <QVariantMap>

class ClassSession;
class User;

/// Takes the configuration document: keeps its values, sets up the remoting channel, and starts
/// the next step (the moodle launch's connection, the user fetch, or the session fetch).
class GetConfigurationResponder : public IConfigurationResponder
{
public:
    explicit GetConfigurationResponder(const QString &url) : m_url(url) {}

    void result(const QVariant &document) override;
    void fault(const QString &reason) override;

    /// The user and session a learning-management system names in the launch parameters.
    static User *userFromLaunch(const QVariantMap &params);
    static ClassSession *sessionFromLaunch(const QVariantMap &params);

private:
    void launchFromLms(const QVariantMap &params);

    QString m_url;
};
