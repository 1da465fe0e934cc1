#include "core/platform/TlsSettings.h"

#include "core/CoreLogging.h"

#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>

QString TlsSettings::caFileSetting()
{
    const QString fromEnv = qEnvironmentVariable("QUILO_CA_FILE");
    if (!fromEnv.isEmpty())
        return fromEnv;
    QSettings settings(QStringLiteral("Quilo"), QStringLiteral("quilo"));
    return settings.value(QStringLiteral("tls/caFile")).toString();
}

bool TlsSettings::addCaFile(const QString &path)
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(path, QSsl::Pem);
    if (certificates.isEmpty()) {
        qCWarning(lcTls) << "no certificate in" << path;
        return false;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Setting CA certificates turns off Qt's on-demand loading of the system's; list them too, so
    // the extra file adds to the system's trust instead of replacing it.
    QList<QSslCertificate> trusted = configuration.caCertificates();
    if (trusted.isEmpty())
        trusted = QSslConfiguration::systemCaCertificates();
    configuration.setCaCertificates(trusted + certificates);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return true;
}

bool TlsSettings::applySetting()
{
    const QString path = caFileSetting();
    return path.isEmpty() ? true : addCaFile(path);
}
