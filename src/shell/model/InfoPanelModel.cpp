/*
 * Turns the session-wide model's state into properties for the information bar, and the bar's
 * actions into events, an owner-key write or a dialog. setModel() hooks the model's signals;
 * several of them end in the one stateChanged(), after which the getters compute their values
 * afresh. The two clock texts are cached instead, and their signals go out only when the text
 * differs. Without a model the getters fall back to null, empty, false or -1.
 */
#include "shell/model/InfoPanelModel.h"

#include "playback/model/PlaybackModel.h"

#include "core/alert/Alert.h"
#include "core/eventmanager/GlobalSharedPropertyManager.h"
#include "core/lang/IGlobalLanguage.h"
#include "core/model/GlobalModel.h"
#include "core/seams/ILayoutManager.h"
#include "core/util/StringUtils.h"
#include "core/vo/ClassMode.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"
#include "live/dataaccess/events/FinishClassEvent.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "shell/ShellLogging.h"
#include "shell/events/ChangeLayoutEvent.h"
#include "shell/model/WebDeskshareAlert.h"

#include <cmath>
#include <iterator>
#include <utility>

// The layouts the selector offers, by their index.
static const QString kLayoutsByIndex[] = {ILayoutManager::PRESENTATION_LAYOUT, ILayoutManager::LOBBY_LAYOUT};

InfoPanelModel::InfoPanelModel(QObject *parent) : QObject(parent) {}

BaseModule *InfoPanelModel::model() const
{
    return m_model;
}

void InfoPanelModel::setModel(BaseModule *model)
{
    // A model of another type casts to null and is treated as no model at all.
    auto *global = qobject_cast<GlobalModel *>(model);
    if (global == m_model)
        return;
    // The old model's signals must stop reaching this object before the new one is hooked up, or
    // both would drive the bar. The playback watch is not in this list: its sender is the shared
    // playback model, so it outlives a change of model.
    for (const QMetaObject::Connection &c : std::as_const(m_watches))
        disconnect(c);
    m_watches.clear();
    m_model = global;
    if (m_model) {
        m_watches << connect(m_model, &BaseModule::hasPermissionChanged, this, &InfoPanelModel::stateChanged)
                  << connect(m_model, &GlobalModel::layoutManagerChanged, this, &InfoPanelModel::stateChanged)
                  << connect(m_model, &GlobalModel::classModeChanged, this, &InfoPanelModel::stateChanged)
                  << connect(m_model, &GlobalModel::classModeChanged, this, &InfoPanelModel::followClock)
                  << connect(m_model, &GlobalModel::sessionChanged, this, &InfoPanelModel::stateChanged)
                  << connect(m_model, &GlobalModel::currentUserChanged, this, &InfoPanelModel::watchUser)
                  << connect(m_model, &GlobalModel::elapsedTimeChanged, this, &InfoPanelModel::updateElapsedText)
                  << connect(m_model, &GlobalModel::attendanceTimeChanged, this, &InfoPanelModel::updateAttendanceText);
    }
    // The new connections report later changes only, so the present user, class mode and times are
    // taken over by hand.
    watchUser();
    followClock();
    // Another model may have another text table: format afresh.
    m_elapsed = {};
    m_attendance = {};
    updateElapsedText();
    updateAttendanceText();
    Q_EMIT modelChanged();
}

// The caller must have checked the model and its text table, since both are used here unguarded.
// The label is not compared: a new label within the same second goes unnoticed unless the cached
// clock text is reset first, as setModel() does.
bool InfoPanelModel::updateClockText(ClockText *clock, const QString &label, double timeMs)
{
    // NaN never equals itself, so left alone it would defeat the comparison of seconds on every
    // step.
    if (!std::isfinite(timeMs))
        timeMs = 0;
    // The texts show whole seconds: only a new second can change them.
    const double second = std::trunc(timeMs / 1000);
    // With 61200 ms shown, a step to 61900 ms also truncates to 61 and returns before any
    // formatting. The test for an empty text lets the first call through whatever the time, even
    // one that truncates to the initial -1.
    if (second == clock->second && !clock->text.isEmpty())
        return false;
    clock->second = second;
    const QString text =
        label + QLatin1Char(' ') + StringUtils::getFormattedTime(timeMs, false, m_model->mLang()->LOCALE());
    if (text == clock->text)
        return false;
    clock->text = text;
    return true;
}

void InfoPanelModel::updateElapsedText()
{
    if (!m_model || !m_model->mLang()) {
        // The exchange empties the cache and hands back the old text in one step, so the signal
        // goes out only if a text was really showing.
        if (!std::exchange(m_elapsed, {}).text.isEmpty())
            Q_EMIT elapsedTextChanged();
        return;
    }
    if (updateClockText(&m_elapsed, m_model->mLang()->ELAPSED_TIME(), m_model->elapsedTime()))
        Q_EMIT elapsedTextChanged();
}

void InfoPanelModel::updateAttendanceText()
{
    if (!m_model || !m_model->mLang()) {
        if (!std::exchange(m_attendance, {}).text.isEmpty())
            Q_EMIT attendanceTextChanged();
        return;
    }
    if (updateClockText(&m_attendance, m_model->mLang()->ATTENDANCE_TIME(), m_model->attendanceTime()))
        Q_EMIT attendanceTextChanged();
}

void InfoPanelModel::watchUser()
{
    // Drops the watch on the former user, whose role no longer matters here; on the first call the
    // connection is still empty and this does nothing.
    disconnect(m_userWatch);
    if (User *user = m_model ? m_model->currentUser() : nullptr)
        m_userWatch = connect(user, &User::roleChanged, this, &InfoPanelModel::stateChanged);
    // Sent even when there is no user, because losing the user changes isTeacher too.
    Q_EMIT stateChanged();
}

void InfoPanelModel::componentComplete()
{
    // Taking the desk-share area starts it, as the bar's creation is meant to.
    m_deskshareModel = DeskshareModel::getInstance();
    Q_EMIT deskshareModelChanged();
}

BaseModule *InfoPanelModel::deskshareModel() const
{
    return m_deskshareModel;
}

GlobalModel *InfoPanelModel::global() const
{
    return m_model;
}

bool InfoPanelModel::isHost() const
{
    return m_model && m_model->hasPermission();
}

bool InfoPanelModel::isTeacher() const
{
    const User *user = m_model ? m_model->currentUser() : nullptr;
    return user && user->role() == UserRole::TEACHER;
}

int InfoPanelModel::selectedLayoutIndex() const
{
    const ILayoutManager *layout = m_model ? m_model->layoutManager() : nullptr;
    // The index comes from the layout manager, while chooseLayout() reads the local table, so both
    // must number the layouts alike.
    return layout ? layout->index() : -1;
}

QUrl InfoPanelModel::playIcon()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Shell/mobile/assets/replay/play.svg"));
}

QUrl InfoPanelModel::pauseIcon()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Shell/mobile/assets/replay/pause.svg"));
}

// Connects at most once, as a valid m_clockWatch is kept. live() is also false without a model, so
// the extra test of m_model keeps a missing model from passing for a replay.
void InfoPanelModel::followClock()
{
    // Only a replay has a playback clock; a live class never makes one.
    if (!m_clockWatch && !live() && m_model)
        m_clockWatch = connect(PlaybackModel::getInstance(), &PlaybackModel::playbackStatusChanged, this,
                               &InfoPanelModel::replayingChanged);
    // Sent also when no connection was made: a change of class mode alone can change replaying().
    Q_EMIT replayingChanged();
}

bool InfoPanelModel::replaying() const
{
    return !live() && PlaybackModel::getInstance()->isPlaying();
}

bool InfoPanelModel::live() const
{
    return m_model && m_model->classMode() != ClassMode::PLAYBACK;
}

QString InfoPanelModel::elapsedText() const
{
    return m_elapsed.text;
}

QString InfoPanelModel::attendanceText() const
{
    return m_attendance.text;
}

QString InfoPanelModel::courseName() const
{
    const ClassSession *session = m_model ? m_model->session() : nullptr;
    return session ? session->courseName() : QString();
}

IGlobalLanguage *InfoPanelModel::lang() const
{
    return m_model ? m_model->mLang() : nullptr;
}

IGlobalAssets *InfoPanelModel::assets() const
{
    return m_model ? m_model->mAssets() : nullptr;
}

void InfoPanelModel::chooseLayout(int index)
{
    // With two layouts in the table, 0 and 1 pass while -1 and 2 stop here. If 0 is selected,
    // choosing 1 goes on to share the lobby layout and choosing 0 again ends here.
    if (!m_model || index < 0 || index >= int(std::size(kLayoutsByIndex)) || index == selectedLayoutIndex())
        return;
    // The layout decides every participant's screen: only a host may share one.
    if (!isHost()) {
        qCDebug(lcShellView) << "layout choice ignored: the current user is not a host";
        return;
    }
    ChangeLayoutEvent(kLayoutsByIndex[index]).dispatch();
}

void InfoPanelModel::setHost(bool on)
{
    // The test is for the teacher role and not for the host right: a teacher who has switched the
    // right off must be able to switch it on again. isTeacher() also proves that there is a
    // current user, which the write below relies on.
    if (!m_model || !isTeacher() || !m_model->mSharedPropertyManager())
        return;
    m_model->mSharedPropertyManager()->changeSessionOwner(m_model->currentUser()->username(), on);
}

void InfoPanelModel::finishClass()
{
    if (!m_model || !isHost())
        return;
    IGlobalLanguage *texts = m_model->mLang();
    // The answer arrives through a callback that captures nothing, so it does not depend on this
    // object still existing when the user decides. An answer other than Yes has no effect.
    Alert::show(
        texts->FINISH_CLASS_WARNING(), QString(), Alert::YES | Alert::NO, nullptr,
        [](uint detail) {
            if (detail == Alert::YES)
                FinishClassEvent().dispatch();
        },
        QUrl(), 0, texts->YES(), texts->NO());
}

void InfoPanelModel::shareScreen()
{
    // Without a model the platform is an empty text, which matches neither edition and ends in the
    // log line.
    const QString platform = m_model ? m_model->platform() : QString();
    if (platform == QLatin1String("desktop"))
        DeskshareModel::getInstance()->showWindow();
    else if (platform == QLatin1String("web"))
        WebDeskshareAlert::open();
    else
        qCDebug(lcShellView) << "no screen sharing on platform" << platform;
}
