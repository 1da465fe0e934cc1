#include "shell/mobile/MobileTabToolsMenuModel.h"

#include "core/alert/Alert.h"
#include "core/eventmanager/GlobalSharedPropertyManager.h"
#include "core/model/GlobalModel.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"
#include "live/dataaccess/events/FinishClassEvent.h"
#include "presenter/event/PanelChangedEvent.h"
#include "presenter/events/PresenterModuleEvent.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/whiteboard/event/PageStepChangedEvent.h"
#include "presenter/whiteboard/event/VisibleAreaChangedEvent.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "shell/ShellLogging.h"
#include "shell/events/ExitingEvent.h"

#include <algorithm>
#include <limits>
#include <utility>

MobileTabToolsMenuModel::MobileTabToolsMenuModel(QObject *parent)
    : QObject(parent), m_global(GlobalModel::getInstance()), m_presenter(PresenterModel::getInstance())
{
    connect(m_global, &GlobalModel::currentUserChanged, this, &MobileTabToolsMenuModel::watchUser);
    connect(m_global, &BaseModule::hasPermissionChanged, this, &MobileTabToolsMenuModel::userChanged);
    watchUser();
}

MobileTabToolsMenuModel::~MobileTabToolsMenuModel()
{
    if (PresenterModel *presenter = PresenterModel::existingInstance())
        presenter->removeEventListeners(this);
}

int MobileTabToolsMenuModel::pageFromText(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = std::min<qint64>(value * 10 + (c.unicode() - '0'), std::numeric_limits<int>::max());
    }
    return int(negative ? -value : value);
}

double MobileTabToolsMenuModel::zoomedIn(double zoom)
{
    return std::min(MAX_ZOOM, zoom + ZOOM_STEP);
}

double MobileTabToolsMenuModel::zoomedOut(double zoom)
{
    return std::max(MIN_ZOOM, zoom - ZOOM_STEP);
}

WhiteboardModel *MobileTabToolsMenuModel::model() const
{
    return m_model;
}

PresenterModel *MobileTabToolsMenuModel::presenterModel() const
{
    return m_presenter;
}

bool MobileTabToolsMenuModel::isTeacher() const
{
    const User *user = m_global->currentUser();
    return user && user->role() == UserRole::TEACHER;
}

bool MobileTabToolsMenuModel::isHost() const
{
    return m_global->hasPermission();
}

int MobileTabToolsMenuModel::pageNumber() const
{
    return m_model ? m_model->currentPageIndex() : -1;
}

int MobileTabToolsMenuModel::zoomPercent() const
{
    return m_model ? qRound(m_model->zoom() * 100) : 0;
}

QString MobileTabToolsMenuModel::caption() const
{
    return m_model ? m_model->caption() : QString();
}

IGlobalLanguage *MobileTabToolsMenuModel::lang() const
{
    return m_global->mLang();
}

void MobileTabToolsMenuModel::watchUser()
{
    disconnect(m_userWatch);
    if (User *user = m_global->currentUser())
        m_userWatch = connect(user, &User::roleChanged, this, &MobileTabToolsMenuModel::userChanged);
    Q_EMIT userChanged();
}

void MobileTabToolsMenuModel::componentComplete()
{
    follow();
}

void MobileTabToolsMenuModel::follow()
{
    if (!m_panelListener)
        m_panelListener = m_presenter->addEventListener(
            PresenterModuleEvent::PANEL_CHANGED, [this](Event &) { takeCurrentTab(); }, this);
    takeCurrentTab();
}

void MobileTabToolsMenuModel::takeCurrentTab()
{
    auto *whiteboard = qobject_cast<WhiteboardModel *>(m_presenter->getPresenterModule());
    if (!whiteboard || whiteboard == m_model)
        return;
    for (const QMetaObject::Connection &c : std::as_const(m_tabWatches))
        disconnect(c);
    m_model = whiteboard;
    m_tabWatches = {
        connect(whiteboard, &WhiteboardModel::pageStepChanged, this, &MobileTabToolsMenuModel::tabStateChanged),
        connect(whiteboard, &WhiteboardModel::visibleAreaChanged, this, &MobileTabToolsMenuModel::tabStateChanged),
        connect(whiteboard, &PresenterModule::captionChanged, this, &MobileTabToolsMenuModel::tabStateChanged)};
    Q_EMIT modelChanged();
    Q_EMIT tabStateChanged();
}

void MobileTabToolsMenuModel::addTab()
{
    // The next free index: as many as there are tabs.
    PanelChangedEvent(m_presenter->tabsLength()).dispatch();
}

void MobileTabToolsMenuModel::askForPage(int page)
{
    if (!m_model)
        return;
    PageStepChangedEvent(m_model->index(), page).dispatch();
}

void MobileTabToolsMenuModel::nextPage()
{
    if (m_model)
        askForPage(m_model->currentPageIndex() + 1);
}

void MobileTabToolsMenuModel::previousPage()
{
    // Page 1 asks for page 0: the whiteboard decides what that does.
    if (m_model)
        askForPage(m_model->currentPageIndex() - 1);
}

void MobileTabToolsMenuModel::submitPage(const QString &text)
{
    const int page = pageFromText(text);
    if (page > 0)
        askForPage(page);
}

void MobileTabToolsMenuModel::changeZoom(double zoom)
{
    if (!m_model)
        return;
    m_model->setZoom(zoom);
    // Sent on every press, also when the zoom stood at its limit already.
    VisibleArea area;
    area.zoom = m_model->zoom();
    area.centerPoint = m_model->centerPoint();
    area.rotation = m_model->rotation();
    VisibleAreaChangedEvent(m_model->index(), area).dispatch();
}

void MobileTabToolsMenuModel::zoomIn()
{
    if (m_model)
        changeZoom(zoomedIn(m_model->zoom()));
}

void MobileTabToolsMenuModel::zoomOut()
{
    if (m_model)
        changeZoom(zoomedOut(m_model->zoom()));
}

void MobileTabToolsMenuModel::exit()
{
    ExitingEvent event;
    m_global->dispatchEvent(event);
}

void MobileTabToolsMenuModel::finishClass()
{
    // The message box's own Yes and No labels.
    Alert::show(m_global->mLang()->FINISH_CLASS_WARNING(), QString(), Alert::YES | Alert::NO, nullptr, [](uint detail) {
        if (detail == Alert::YES)
            FinishClassEvent().dispatch();
    });
}

void MobileTabToolsMenuModel::setHost(bool on)
{
    if (!isTeacher() || !m_global->mSharedPropertyManager())
        return;
    m_global->mSharedPropertyManager()->changeSessionOwner(m_global->currentUser()->username(), on);
}
