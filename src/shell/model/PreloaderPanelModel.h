#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "live/connection/lang/IConnectionLanguage.h"
#include "live/connection/model/ConnectionModel.h"

/// What the start-up status panel shows, derived from the one signed status code of the
/// media-server connection: each start-up step's icon and the text that explains a failure.
/// Creating it takes the connection model (and with it the session-wide model); once complete it
/// follows every assignment of the status, also while the panel is hidden.
class PreloaderPanelModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    /// The connection's bandwidth summary.
    Q_PROPERTY(QString bwInfo READ bwInfo NOTIFY bwInfoChanged)
    Q_PROPERTY(IConnectionLanguage *lang READ lang CONSTANT)
    Q_PROPERTY(QUrl confIcon READ confIcon NOTIFY valuesChanged)
    Q_PROPERTY(QUrl userInfoIcon READ userInfoIcon NOTIFY valuesChanged)
    Q_PROPERTY(QUrl sessionInfoIcon READ sessionInfoIcon NOTIFY valuesChanged)
    Q_PROPERTY(QUrl networkIcon READ networkIcon NOTIFY valuesChanged)
    /// Why the connection failed or was lost; empty otherwise.
    Q_PROPERTY(QString failureText READ failureText NOTIFY valuesChanged)
    /// What the user may do about a failed configuration, user or session step; empty otherwise.
    Q_PROPERTY(QString hintText READ hintText NOTIFY valuesChanged)
    /// The media host, protocol and attempt while the network step is under way; empty otherwise.
    Q_PROPERTY(QString connectingText READ connectingText NOTIFY valuesChanged)

public:
    /// Where a start-up step stands for a status code.
    enum class StepState
    {
        NotBegun = 1,
        UnderWay,
        Done,
        Failed
    };
    Q_ENUM(StepState)

    /// The steps' ranges of status codes: first and last code of each.
    static constexpr int CONFIGURATION_FIRST = 1, CONFIGURATION_LAST = 1;
    static constexpr int USER_FIRST = 2, USER_LAST = 2;
    static constexpr int SESSION_FIRST = 3, SESSION_LAST = 3;
    static constexpr int NETWORK_FIRST = 4, NETWORK_LAST = 10;

    explicit PreloaderPanelModel(QObject *parent = nullptr);
    ~PreloaderPanelModel() override;

    /// The state of the step whose range runs from first to last, for that status.
    static StepState stepState(int status, int first, int last);
    /// The failure text for that status from the connection's text table.
    static QString failureText(int status, const IConnectionLanguage *lang);

    ConnectionModel *connectionModel() const { return m_connectionModel; }
    QString bwInfo() const { return m_connectionModel ? m_connectionModel->bwInfo() : QString(); }
    IConnectionLanguage *lang() const;
    QUrl confIcon() const { return m_confIcon; }
    QUrl userInfoIcon() const { return m_userInfoIcon; }
    QUrl sessionInfoIcon() const { return m_sessionInfoIcon; }
    QUrl networkIcon() const { return m_networkIcon; }
    QString failureText() const { return m_failureText; }
    QString hintText() const { return m_hintText; }
    QString connectingText() const { return m_connectingText; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void valuesChanged();
    void bwInfoChanged();

private:
    void update();
    QUrl iconOf(StepState state) const;

    QPointer<ConnectionModel> m_connectionModel;
    QUrl m_confIcon;
    QUrl m_userInfoIcon;
    QUrl m_sessionInfoIcon;
    QUrl m_networkIcon;
    QString m_failureText;
    QString m_hintText;
    QString m_connectingText;
};
