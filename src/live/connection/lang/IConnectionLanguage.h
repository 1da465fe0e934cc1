#pragma once

#include "core/lang/ILanguage.h"

/// The connection area's texts: the start-up steps and their failures, the connection's failure
/// texts and the units of the bandwidth summary.
class IConnectionLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString FAILED_CONNECTION READ FAILED_CONNECTION CONSTANT)
    Q_PROPERTY(QString CLOSED_CONNECTION READ CLOSED_CONNECTION CONSTANT)
    Q_PROPERTY(QString REJECTED_CONNECTION READ REJECTED_CONNECTION CONSTANT)
    Q_PROPERTY(QString GET_CONFIGURATION READ GET_CONFIGURATION CONSTANT)
    Q_PROPERTY(QString GET_SESSION_INFO READ GET_SESSION_INFO CONSTANT)
    Q_PROPERTY(QString GET_USER_INFO READ GET_USER_INFO CONSTANT)
    Q_PROPERTY(QString CONFIGURATION_ERROR_HINT READ CONFIGURATION_ERROR_HINT CONSTANT)
    Q_PROPERTY(QString SESSION_ERROR_HINT READ SESSION_ERROR_HINT CONSTANT)
    Q_PROPERTY(QString USER_ERROR_HINT READ USER_ERROR_HINT CONSTANT)
    Q_PROPERTY(QString CONNECTION_ERROR_HINT READ CONNECTION_ERROR_HINT CONSTANT)
    Q_PROPERTY(QString CLASS_FINISHED_NOTICE READ CLASS_FINISHED_NOTICE CONSTANT)
    Q_PROPERTY(QString DUPICATE_LOGIN READ DUPICATE_LOGIN CONSTANT)
    Q_PROPERTY(QString UP_BW READ UP_BW CONSTANT)
    Q_PROPERTY(QString DOWN_BW READ DOWN_BW CONSTANT)
    Q_PROPERTY(QString LATENCY READ LATENCY CONSTANT)
    Q_PROPERTY(QString BPS READ BPS CONSTANT)
    Q_PROPERTY(QString KBPS READ KBPS CONSTANT)
    Q_PROPERTY(QString MBPS READ MBPS CONSTANT)
    Q_PROPERTY(QString MILLISEC READ MILLISEC CONSTANT)
    Q_PROPERTY(QString PROTOCOL READ PROTOCOL CONSTANT)

public:
    virtual QString FAILED_CONNECTION() const = 0;
    virtual QString CLOSED_CONNECTION() const = 0;
    virtual QString REJECTED_CONNECTION() const = 0;
    virtual QString GET_CONFIGURATION() const = 0;
    virtual QString GET_SESSION_INFO() const = 0;
    virtual QString GET_USER_INFO() const = 0;
    virtual QString CONFIGURATION_ERROR_HINT() const = 0;
    virtual QString SESSION_ERROR_HINT() const = 0;
    virtual QString USER_ERROR_HINT() const = 0;
    virtual QString CONNECTION_ERROR_HINT() const = 0;
    virtual QString CLASS_FINISHED_NOTICE() const = 0;
    virtual QString DUPICATE_LOGIN() const = 0;
    virtual QString UP_BW() const = 0;
    virtual QString DOWN_BW() const = 0;
    virtual QString LATENCY() const = 0;
    virtual QString BPS() const = 0;
    virtual QString KBPS() const = 0;
    virtual QString MBPS() const = 0;
    virtual QString MILLISEC() const = 0;
    virtual QString PROTOCOL() const = 0;

    Q_INVOKABLE virtual QString NET_CONNECTING() const = 0;
    /// The server, the protocol and the attempt number, joined without added blanks.
    Q_INVOKABLE virtual QString NET_CONNECTING_STATUS(const QString &server, const QString &protocol,
                                                      int attempt) const = 0;
    /// The seconds until the next attempt, written as a whole number.
    Q_INVOKABLE virtual QString WAIT_FOR_SECONDS(double seconds) const = 0;

protected:
    using ILanguage::ILanguage;
};
