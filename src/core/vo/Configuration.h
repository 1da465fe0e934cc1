#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

/// What the client learns from the web server's configuration document: each child of the root kept
/// whole as a tree (records of attributes and child elements; an element holding only text is that
/// text), and the addresses derived from them at every reading.
class Configuration : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant applications READ applications WRITE setApplications NOTIFY applicationsChanged)
    Q_PROPERTY(QVariant fmsapps READ fmsapps WRITE setFmsapps NOTIFY fmsappsChanged)
    Q_PROPERTY(QVariant red5apps READ red5apps WRITE setRed5apps NOTIFY red5appsChanged)
    Q_PROPERTY(QVariant repo READ repo WRITE setRepo NOTIFY repoChanged)
    Q_PROPERTY(QVariant servlets READ servlets WRITE setServlets NOTIFY servletsChanged)
    Q_PROPERTY(QVariant version READ version WRITE setVersion NOTIFY versionChanged)
    Q_PROPERTY(QString servicesURL READ servicesURL NOTIFY servletsChanged)
    Q_PROPERTY(QString uploadURL READ uploadURL NOTIFY servletsChanged)
    Q_PROPERTY(QString convertURL READ convertURL NOTIFY servletsChanged)

public:
    /// The element under servlets that describes the remoting gateway.
    static inline const QString GATEWAY_ENTRY = QStringLiteral("gateway");

    explicit Configuration(QObject *parent = nullptr);

    /// A record filled from the document's root tree (its children applications, fmsapps, red5apps,
    /// repo and servlets); version stays unset. Nothing when root is not a record.
    static std::unique_ptr<Configuration> fromDocument(const QVariant &root);

    QVariant applications() const { return m_applications; }
    QVariant fmsapps() const { return m_fmsapps; }
    QVariant red5apps() const { return m_red5apps; }
    QVariant repo() const { return m_repo; }
    QVariant servlets() const { return m_servlets; }
    /// Nothing fills it; it reads unset.
    QVariant version() const { return m_version; }

    void setApplications(const QVariant &applications);
    void setFmsapps(const QVariant &fmsapps);
    void setRed5apps(const QVariant &red5apps);
    void setRepo(const QVariant &repo);
    void setServlets(const QVariant &servlets);
    void setVersion(const QVariant &version);

    /// The url of the gateway, upload and convert entries of servlets, unchanged (paths on the web
    /// server); the empty text when the entry or its url is missing.
    QString servicesURL() const;
    QString uploadURL() const;
    QString convertURL() const;

    /// scheme "://" host "/" and the name of the red5apps entry applicationKey, nothing encoded. The
    /// empty text when that entry or its name is missing, so no address without an application goes out.
    Q_INVOKABLE QString red5URI(const QString &scheme, const QString &applicationKey, const QString &host) const;

Q_SIGNALS:
    void applicationsChanged();
    void fmsappsChanged();
    void red5appsChanged();
    void repoChanged();
    void servletsChanged();
    void versionChanged();

private:
    QVariant m_applications;
    QVariant m_fmsapps;
    QVariant m_red5apps;
    QVariant m_repo;
    QVariant m_servlets;
    QVariant m_version;
};
