/*
 * Translates the connection's signed status code into step icons and texts for the start-up panel.
 * The steps occupy rising ranges of codes: a positive code means that its step is under way, the
 * same code negated that it failed. Each "change" event of the connection model runs update(),
 * which recomputes all the values from the one status and then emits a single valuesChanged(), so
 * bindings read a consistent set.
 */
#include "shell/model/PreloaderPanelModel.h"

#include "live/connection/assets/IConnectionAssets.h"
#include "live/connection/model/ConnectionStatus.h"

#include <cstdlib>

PreloaderPanelModel::PreloaderPanelModel(QObject *parent)
    : QObject(parent), m_connectionModel(ConnectionModel::getInstance())
{
    connect(m_connectionModel, &ConnectionModel::bwInfoChanged, this, &PreloaderPanelModel::bwInfoChanged);
}

PreloaderPanelModel::~PreloaderPanelModel()
{
    // The listener's lambda holds a bare pointer to this object, so it must be removed before the
    // object goes. The guarded pointer is null if the connection model was destroyed first.
    if (m_connectionModel)
        m_connectionModel->removeEventListeners(this);
}

void PreloaderPanelModel::componentComplete()
{
    if (!m_connectionModel)
        return;
    m_connectionModel->addEventListener(
        QStringLiteral("change"), [this](Event &) { update(); }, this);
    // The listener hears only later changes; this call fills in the status already reached.
    update();
}

IConnectionLanguage *PreloaderPanelModel::lang() const
{
    return m_connectionModel ? m_connectionModel->mLang() : nullptr;
}

// For the network range 4 to 10, status -7 is Failed, 3 and -3 are NotBegun, 7 is UnderWay and 11
// is Done. A later failure leaves earlier steps finished: for the configuration range 1 to 1,
// status -7 passes the first three tests and ends as Done.
PreloaderPanelModel::StepState PreloaderPanelModel::stepState(int status, int first, int last)
{
    // The first rule that holds decides; every integer status meets one of them.
    if (status >= -last && status <= -first)
        return StepState::Failed;
    if (std::abs(status) < first)
        return StepState::NotBegun;
    if (status >= first && status <= last)
        return StepState::UnderWay;
    return StepState::Done;
}

QString PreloaderPanelModel::failureText(int status, const IConnectionLanguage *lang)
{
    if (!lang)
        return QString();
    // Codes without a text here give an empty one; failed configuration, user and session steps
    // get their words from the hint in update().
    switch (status) {
    case ConnectionStatus::CLOSED_CONNECTION:
        return lang->CLOSED_CONNECTION();
    case ConnectionStatus::CLASS_FINISHED:
        return lang->CLASS_FINISHED_NOTICE();
    case ConnectionStatus::DUPLICATE_LOGIN:
        return lang->DUPICATE_LOGIN();
    case ConnectionStatus::FAILED_CONNECTION:
        return lang->FAILED_CONNECTION();
    case ConnectionStatus::REJECTED_CONNECTION:
        return lang->REJECTED_CONNECTION();
    case ConnectionStatus::UNABLE_TO_CONNECT:
        // The client has given up on the media server: without a word the user could not tell
        // this from a start-up that still runs.
        return lang->CONNECTION_ERROR_HINT();
    default:
        return QString();
    }
}

QUrl PreloaderPanelModel::iconOf(StepState state) const
{
    const IConnectionAssets *assets = m_connectionModel ? m_connectionModel->mAssets() : nullptr;
    if (!assets)
        return QUrl();
    switch (state) {
    case StepState::Failed:
        return assets->FAIL_ICON();
    case StepState::UnderWay:
        return assets->DOING_ICON();
    case StepState::Done:
        return assets->DONE_ICON();
    case StepState::NotBegun:
        break;
    }
    // A step that has not begun shows no icon.
    return QUrl();
}

void PreloaderPanelModel::update()
{
    // The model is used unguarded: componentComplete() has tested it, and the listener runs only
    // on the model's own event.
    const int status = m_connectionModel->connectionStatus();
    const IConnectionLanguage *texts = lang();
    m_confIcon = iconOf(stepState(status, CONFIGURATION_FIRST, CONFIGURATION_LAST));
    m_userInfoIcon = iconOf(stepState(status, USER_FIRST, USER_LAST));
    m_sessionInfoIcon = iconOf(stepState(status, SESSION_FIRST, SESSION_LAST));
    m_networkIcon = iconOf(stepState(status, NETWORK_FIRST, NETWORK_LAST));
    m_failureText = failureText(status, texts);

    // Cleared first, so that a hint from an earlier status cannot outlast it when no branch below
    // applies.
    m_hintText.clear();
    if (texts) {
        if (status == ConnectionStatus::GET_CONFIGURATION_FAILED)
            m_hintText = texts->CONFIGURATION_ERROR_HINT();
        else if (status == ConnectionStatus::GET_USER_INFO_FAILED)
            m_hintText = texts->USER_ERROR_HINT();
        else if (status == ConnectionStatus::GET_SESSION_INFO_FAILED)
            m_hintText = texts->SESSION_ERROR_HINT();
    }
    // A status from 4 to 10 is not enough for this text: it stays empty until a media server is
    // named.
    m_connectingText.clear();
    if (texts && stepState(status, NETWORK_FIRST, NETWORK_LAST) == StepState::UnderWay &&
        !m_connectionModel->mediaServer().isEmpty())
        m_connectingText = texts->NET_CONNECTING_STATUS(
            m_connectionModel->mediaServer(), m_connectionModel->mediaProtocol(), m_connectionModel->attemptNo());
    Q_EMIT valuesChanged();
}
