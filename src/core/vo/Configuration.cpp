#include "core/vo/Configuration.h"

#include "core/util/AssignIfChanged.h"

#include <QVariantMap>

namespace {

QVariantMap recordOf(const QVariant &tree)
{
    return tree.metaType().id() == QMetaType::QVariantMap ? tree.toMap() : QVariantMap();
}

// A named value of a named entry of a tree; the empty text when any step is missing.
QString entryValue(const QVariant &tree, const QString &entry, const QString &name)
{
    const QVariant value = recordOf(recordOf(tree).value(entry)).value(name);
    return value.metaType().id() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

Configuration::Configuration(QObject *parent) : QObject(parent) {}

std::unique_ptr<Configuration> Configuration::fromDocument(const QVariant &root)
{
    if (root.metaType().id() != QMetaType::QVariantMap)
        return nullptr;
    const QVariantMap children = root.toMap();
    auto configuration = std::make_unique<Configuration>();
    configuration->setApplications(children.value(QStringLiteral("applications")));
    configuration->setFmsapps(children.value(QStringLiteral("fmsapps")));
    configuration->setRed5apps(children.value(QStringLiteral("red5apps")));
    configuration->setRepo(children.value(QStringLiteral("repo")));
    configuration->setServlets(children.value(QStringLiteral("servlets")));
    return configuration;
}

void Configuration::setApplications(const QVariant &applications)
{
    if (assignIfChanged(m_applications, applications))
        Q_EMIT applicationsChanged();
}

void Configuration::setFmsapps(const QVariant &fmsapps)
{
    if (assignIfChanged(m_fmsapps, fmsapps))
        Q_EMIT fmsappsChanged();
}

void Configuration::setRed5apps(const QVariant &red5apps)
{
    if (assignIfChanged(m_red5apps, red5apps))
        Q_EMIT red5appsChanged();
}

void Configuration::setRepo(const QVariant &repo)
{
    if (assignIfChanged(m_repo, repo))
        Q_EMIT repoChanged();
}

void Configuration::setServlets(const QVariant &servlets)
{
    if (assignIfChanged(m_servlets, servlets))
        Q_EMIT servletsChanged();
}

void Configuration::setVersion(const QVariant &version)
{
    if (assignIfChanged(m_version, version))
        Q_EMIT versionChanged();
}

QString Configuration::servicesURL() const
{
    return entryValue(m_servlets, GATEWAY_ENTRY, QStringLiteral("url"));
}

QString Configuration::uploadURL() const
{
    return entryValue(m_servlets, QStringLiteral("upload"), QStringLiteral("url"));
}

QString Configuration::convertURL() const
{
    return entryValue(m_servlets, QStringLiteral("convert"), QStringLiteral("url"));
}

QString Configuration::red5URI(const QString &scheme, const QString &applicationKey, const QString &host) const
{
    const QString application = entryValue(m_red5apps, applicationKey, QStringLiteral("name"));
    if (application.isEmpty())
        return {};
    return scheme + QLatin1String("://") + host + QLatin1Char('/') + application;
}
