#include "core/framework/HttpService.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

HttpCall::HttpCall(QNetworkReply *reply, int timeoutMs, QObject *parent)
    : QObject(parent), m_reply(reply), m_timeoutMs(timeoutMs)
{
    QObject::connect(reply, &QNetworkReply::finished, this, &HttpCall::finish);
}

HttpCall::~HttpCall()
{
    if (m_reply)
        m_reply->deleteLater();
}

void HttpCall::abort()
{
    if (m_reply && !m_done) {
        m_aborted = true;
        m_reply->abort();
    }
}

void HttpCall::finish()
{
    if (m_done || !m_reply)
        return;
    m_done = true;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_reply->error() == QNetworkReply::NoError) {
        Q_EMIT result(m_reply->readAll(), status);
    } else if (m_reply->error() == QNetworkReply::OperationCanceledError && !m_aborted) {
        // The transfer time-out cancels the reply; say so rather than "Operation canceled".
        Q_EMIT fault(QStringLiteral("no answer within %1 ms").arg(m_timeoutMs), status);
    } else {
        Q_EMIT fault(m_reply->errorString(), status);
    }
    deleteLater();
}

HttpService::HttpService(QObject *parent) : QObject(parent) {}

QNetworkAccessManager *HttpService::network()
{
    static QNetworkAccessManager *manager = nullptr;
    if (!manager)
        manager = new QNetworkAccessManager;
    return manager;
}

HttpCall *HttpService::send(const QVariantMap &params)
{
    QUrlQuery query;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.addQueryItem(it.key(), it.value().toString());
    QNetworkReply *reply = nullptr;
    if (m_method == QLatin1String("POST")) {
        QNetworkRequest request(m_url);
        request.setTransferTimeout(m_timeoutMs);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = network()->post(request, query.toString(QUrl::FullyEncoded).toUtf8());
    } else {
        QUrl url = m_url;
        if (!params.isEmpty()) {
            QUrlQuery merged(url);
            for (const auto &item : query.queryItems(QUrl::FullyDecoded))
                merged.addQueryItem(item.first, item.second);
            url.setQuery(merged);
        }
        QNetworkRequest request(url);
        request.setTransferTimeout(m_timeoutMs);
        reply = network()->get(request);
    }
    return new HttpCall(reply, m_timeoutMs);
}
