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
    HttpCall(QNetworkReply *reply, int timeoutMs, QObject *parent = nullptr);
    ~HttpCall() override;

    void abort();

Q_SIGNALS:
    void result(const QByteArray &body, int statusCode);
    void fault(const QString &message, int statusCode);

private:
    void finish();
    QPointer<QNetworkReply> m_reply;
    int m_timeoutMs = 0;
    bool m_aborted = false;
    bool m_done = false;
};

/// A named HTTP request that the registry hands out: an address, a method and its parameters.
class HttpService : public QObject
{
    Q_OBJECT
public:
    /// How long a request may go without a byte arriving before it fails.
    static constexpr int kDefaultTimeoutMs = 20000;

    explicit HttpService(QObject *parent = nullptr);

    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url) { m_url = url; }
    /// "GET" or "POST" (a url-encoded form).
    QString method() const { return m_method; }
    void setMethod(const QString &method) { m_method = method.toUpper(); }
    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs; }

    /// Sends the request; GET parameters go into the query, POST parameters into a form body.
    HttpCall *send(const QVariantMap &params = {});

    /// The network access of the whole program, on the event-loop thread.
    static QNetworkAccessManager *network();

private:
    QUrl m_url;
    QString m_method = QStringLiteral("GET");
    int m_timeoutMs = kDefaultTimeoutMs;
};
