#pragma once

#include "core/lang/EnglishLanguage.h"
#include "live/connection/lang/IConnectionLanguage.h"

/// The connection texts in English (left to right).
class EnglishConnection : public EnglishLanguage<IConnectionLanguage>
{
    Q_OBJECT

public:
    using EnglishLanguage::EnglishLanguage;

    QString FAILED_CONNECTION() const override;
    QString CLOSED_CONNECTION() const override;
    QString REJECTED_CONNECTION() const override;
    QString GET_CONFIGURATION() const override;
    QString GET_SESSION_INFO() const override;
    QString GET_USER_INFO() const override;
    QString CONFIGURATION_ERROR_HINT() const override;
    QString SESSION_ERROR_HINT() const override;
    QString USER_ERROR_HINT() const override;
    QString CONNECTION_ERROR_HINT() const override;
    QString CLASS_FINISHED_NOTICE() const override;
    QString DUPICATE_LOGIN() const override;
    QString UP_BW() const override;
    QString DOWN_BW() const override;
    QString LATENCY() const override;
    QString BPS() const override;
    QString KBPS() const override;
    QString MBPS() const override;
    QString MILLISEC() const override;
    QString PROTOCOL() const override;

    QString NET_CONNECTING() const override;
    QString NET_CONNECTING_STATUS(const QString &server, const QString &protocol, int attempt) const override;
    QString WAIT_FOR_SECONDS(double seconds) const override;
};
