#include "shell/login/webengine/LoginWebBridge.h"

#include <QLoggingCategory>
#include <QSslError>

Q_DECLARE_LOGGING_CATEGORY(lcLoginView)

bool LoginWebBridge::trusted(const QList<QSslCertificate> &chain, const QString &host)
{
    // QSslCertificate::verify checks against the default configuration's CAs, where the
    // configured extra CA file is added.
    return !chain.isEmpty() && !host.isEmpty() && QSslCertificate::verify(chain, host).isEmpty();
}

void LoginWebBridge::checkCertificate(const QWebEngineCertificateError &error)
{
    QWebEngineCertificateError answer = error;
    if (answer.isOverridable() && trusted(answer.certificateChain(), answer.url().host())) {
        answer.acceptCertificate();
        return;
    }
    qCWarning(lcLoginView).noquote() << "certificate refused for" << answer.url().host() << ":" << answer.description();
    answer.rejectCertificate();
}
