#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

class QNetworkAccessManager;
class QNetworkReply;

/// One answer (or failure) of an HttpService request. Ends exactly once, then deletes itself later.
class HttpCall : public QObject
{
    Q_OBJECT
public:
    explicit HttpCall(QNetworkReply *reply, QObject *parent = nullptr);
    ~HttpCall() override;

    void abort();

Q_SIGNALS:
    void result(const QByteArray &body, int statusCode);
    void fault(const QString &message, int statusCode);

private:
    void finish();
    QPointer<QNetworkReply> m_reply;
    bool m_done = false;
};

/// A named HTTP request that the registry hands out: an address, a method and its parameters.
class HttpService : public QObject
{
    Q_OBJECT
public:
    explicit HttpService(QObject *parent = nullptr);

    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url) { m_url = url; }
    /// "GET" or "POST" (a url-encoded form).
    QString method() const { return m_method; }
    void setMethod(const QString &method) { m_method = method.toUpper(); }

    /// Sends the request; GET parameters go into the query, POST parameters into a form body.
    HttpCall *send(const QVariantMap &params = {});

    /// The network access of the whole program, on the event-loop thread.
    static QNetworkAccessManager *network();

private:
    QUrl m_url;
    QString m_method = QStringLiteral("GET");
};
