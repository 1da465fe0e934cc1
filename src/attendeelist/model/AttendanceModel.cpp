#include "attendeelist/model/AttendanceModel.h"
#include "presenter/model/PresenterModuleFactory.h"

#include "attendeelist/AttendanceLogging.h"
#include "attendeelist/assets/IAttendanceAssets.h"
#include "attendeelist/eventmanager/AttendanceEventLoader.h"
#include "attendeelist/eventmanager/AttendanceSharedPropertyManager.h"
#include "attendeelist/events/AttendanceEvent.h"
#include "attendeelist/events/UserStatusChangeEvent.h"
#include "attendeelist/lang/IAttendanceLanguage.h"
#include "attendeelist/model/AttendeeOrder.h"
#include "attendeelist/model/AttendeeRowRule.h"
#include "attendeelist/vo/UserOzoStatus.h"
#include "chat/model/ChatModel.h"
#include "core/assets/IAssetsFactory.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/lang/IGlobalLanguage.h"
#include "core/model/GlobalModel.h"
#include "core/model/LayoutEvent.h"
#include "core/seams/ILayoutManager.h"
#include "core/view/ViewFactory.h"
#include "core/vo/ClassMode.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"
#include "live/connection/events/GrantUserEvent.h"
#include "media/model/AttendanceLink.h"
#include "media/model/MediaModel.h"
#include "media/model/UserMediaModel.h"
#include "note/model/NoteModel.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "presenter/model/PresenterModel.h"

#include <QJSEngine>

AttendanceModel::AttendanceModel() : BaseModule(GlobalModel::getInstance())
{
    adopt(this);
    setName(NAME);
    m_lang = ILanguage::create<IAttendanceLanguage, EnglishAttendance, PersianAttendance>(GlobalModel::language());
    setLang(m_lang.get());
    if (IAssetsFactory *factory = GlobalModel::assetsFactory())
        m_assets = factory->attendanceAssets();
    setAssets(m_assets);
    UserOzoStatus::init(m_lang.get(), m_assets);
    setTitle(m_lang->ATTENDEES());

    // The Qt signal follows the event, whoever raises it (the media area does too).
    addEventListener(AttendanceEvent::ATTENDANCE_CHANGED, [this](Event &) {
        ++m_revision;
        if (!std::exchange(m_ownRaise, false))
            m_orderStale = true;
        // The strips follow publishers even where no attendee list is shown.
        userList();
        // Live-camera tabs whose participant had not arrived take his name now.
        PresenterModuleFactory::getInstance()->attendanceChanged();
        Q_EMIT attendanceChanged();
        Q_EMIT revisionChanged();
    });
    // Goes with this model, whichever of the two is released first.
    m_layoutListener = GlobalModel::getInstance()->addEventListener(
        LayoutEvent::LAYOUT_CHANGED,
        [this](Event &) {
            ++m_revision;
            Q_EMIT revisionChanged();
        },
        this);

    QObject::connect(GlobalModel::getInstance(), &GlobalModel::classModeChanged, this,
                     &AttendanceModel::classModeChanged);

    m_loader = std::make_unique<AttendanceEventLoader>(this);
    // Made with the model, so the own status chosen before the object opens waits in its queue.
    m_writer = std::make_unique<AttendanceSharedPropertyManager>(this, NAME, true, m_loader.get());
    setSharedPropertyManager(m_writer.get());
    AttendanceLink::install({[](const QString &u) { return AttendanceModel::getInstance()->getUserByUsername(u); },
                             [] { return static_cast<EventDispatcher *>(AttendanceModel::getInstance()); }});
    // The view comes with the model; its creation starts the area.
    setView(qobject_cast<BaseModuleViewer *>(
        ViewFactory::create(QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Attendeelist/view/AttendancePanel.qml")), this)));
}

AttendanceModel::~AttendanceModel()
{
    AttendanceLink::uninstall();
    delete view();
    setSharedPropertyManager(nullptr);
    m_writer.reset();
    for (auto &[name, user] : m_usersInfoMap)
        delete user;
}

AttendanceModel *AttendanceModel::create(QQmlEngine *, QJSEngine *)
{
    AttendanceModel *model = getInstance();
    QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    return model;
}

void AttendanceModel::initComponents()
{
    BaseModule::initComponents();
    m_writer->requestForConnection();
}

void AttendanceModel::reset()
{
    m_userStatusMap.clear();
    for (auto &[name, user] : m_usersInfoMap)
        user->deleteLater();
    m_usersInfoMap.clear();
    m_orderStale = true;
    raiseAttendanceChanged();
}

void AttendanceModel::raiseAttendanceChanged()
{
    AttendanceEvent e(AttendanceEvent::ATTENDANCE_CHANGED);
    m_ownRaise = true;
    dispatchEvent(e);
    m_ownRaise = false;
}

void AttendanceModel::changeUserStatus(const QString &username, int code, bool moreFollows)
{
    const UserOzoStatus *status = UserOzoStatus::getStatusByCode(code);
    if (!status) {
        // Every participant shows a status; a code the table lacks shows none.
        qCDebug(lcAttendance) << "unknown status code" << code << "counted as no status";
        status = UserOzoStatus::getStatusByCode(UserOzoStatus::NO_STATUS);
    }
    if (status)
        m_userStatusMap.insert(username, status);
    m_changedUsers.insert(username);
    if (!moreFollows)
        raiseAttendanceChanged();
}

void AttendanceModel::updateUserInfo(const QString &username, User *record, bool moreFollows)
{
    if (!record)
        return;
    record->setParent(this);
    User *&slot = m_usersInfoMap[username];
    if (slot)
        slot->deleteLater(); // a view may still hold the earlier record until the event below
    slot = record;
    m_changedUsers.insert(username);
    if (!m_userStatusMap.contains(username))
        changeUserStatus(username, UserOzoStatus::NO_STATUS, moreFollows);
    if (!moreFollows)
        raiseAttendanceChanged();
}

User *AttendanceModel::getUserByUsername(const QString &username) const
{
    const auto it = m_usersInfoMap.find(username);
    return it == m_usersInfoMap.end() ? nullptr : it->second;
}

UserOzoStatus *AttendanceModel::statusOf(const QString &username) const
{
    return const_cast<UserOzoStatus *>(m_userStatusMap.value(username));
}

QList<User *> AttendanceModel::users() const
{
    QList<User *> out;
    for (const auto &[name, user] : m_usersInfoMap)
        out << user;
    return out;
}

namespace {
bool isLive()
{
    return GlobalModel::getInstance()->classMode() == ClassMode::LIVE;
}

QString publishStatusOf(const UserMediaModel *media)
{
    // The media state names its publish status once it publishes; until then nobody does.
    const QVariant status = media ? media->property("publishStatus") : QVariant();
    return status.isValid() ? status.toString() : QStringLiteral("stop");
}
} // namespace

AttendeeOrder::Entry AttendanceModel::entryOf(User *user) const
{
    AttendeeOrder::Entry e;
    e.user = user;
    if (!user)
        return e;
    const QString name = user->username();
    const UserOzoStatus *status = m_userStatusMap.value(name);
    e.status = status ? status->code() : UserOzoStatus::NO_STATUS;
    if (e.status != UserOzoStatus::HIDDEN && e.status != UserOzoStatus::INVISIBLE) {
        MediaModel *media = MediaModel::getInstance();
        UserMediaModel *state = media->getUserMediaModel(name);
        e.permission = media->publishPermission(name);
        e.onPresenter = state->onPresenter();
        e.publishing = publishStatusOf(state) != QLatin1String("stop");
    }
    return e;
}

void AttendanceModel::refreshOrder()
{
    GlobalModel *global = GlobalModel::getInstance();
    const User *own = global->currentUser();
    const bool live = isLive();
    const QString ownName = own ? own->username() : QString();
    const bool admin = own && own->role() == UserRole::ADMIN;
    bool changed = false;
    if (m_orderStale || !m_order.sameViewer(live, ownName, admin)) {
        QList<AttendeeOrder::Entry> entries;
        entries.reserve(qsizetype(m_usersInfoMap.size()));
        for (const auto &[name, user] : m_usersInfoMap)
            entries << entryOf(user);
        m_order.reset(entries, live, ownName, admin);
        changed = true;
    } else {
        for (const QString &name : std::as_const(m_changedUsers))
            changed = m_order.update(name, entryOf(getUserByUsername(name))) || changed;
    }
    m_orderStale = false;
    m_changedUsers.clear();
    if (changed && m_order.publishers() != m_publishers) {
        m_publishers = m_order.publishers();
        Q_EMIT publishersChanged();
    }
}

QList<User *> AttendanceModel::userList()
{
    refreshOrder();
    return m_order.userList();
}

QList<UserOzoStatus *> AttendanceModel::statusList() const
{
    return UserOzoStatus::statusList();
}

UserOzoStatus *AttendanceModel::ownStatus() const
{
    const User *own = GlobalModel::getInstance()->currentUser();
    return own ? statusOf(own->username()) : nullptr;
}

IGlobalLanguage *AttendanceModel::globalLang() const
{
    return GlobalModel::getInstance()->mLang();
}

QString AttendanceModel::classMode() const
{
    return GlobalModel::getInstance()->classMode();
}

QString AttendanceModel::rowState(const QString &username) const
{
    MediaModel *media = MediaModel::getInstance();
    const ILayoutManager *layout = GlobalModel::getInstance()->layoutManager();
    return AttendeeRowRule::state(media->publishPermission(username), !username.isEmpty() && media->owner() == username,
                                  layout && layout->publishersInAttendanceList(),
                                  media->getUserMediaModel(username)->onPresenter());
}

QQuickItem *AttendanceModel::mediaPanel(const QString &username) const
{
    return MediaModel::getInstance()->getUserMediaModel(username)->view();
}

bool AttendanceModel::onPresenter(const QString &username) const
{
    return MediaModel::getInstance()->getUserMediaModel(username)->onPresenter();
}

void AttendanceModel::chooseStatus(int code)
{
    if (!isLive())
        return;
    UserStatusChangeEvent e(code, GlobalModel::getInstance()->currentUser());
    e.dispatch();
}

namespace {
// The areas of the boxes after the microphone and the camera, in the dialog's order.
QList<BaseModule *> flagAreas()
{
    return {PresenterModel::getInstance(), NoteModel::getInstance(), ChatModel::getInstance(),
            DeskshareModel::getInstance()};
}
} // namespace

PermissionDifferences::Flags AttendanceModel::heldPermissions(const User *user) const
{
    PermissionDifferences::Flags held{};
    if (!user)
        return held;
    const QString permission = MediaModel::getInstance()->publishPermission(user->username());
    held[PermissionDifferences::Mic] =
        !permission.isEmpty() && permission != QLatin1String("none") && permission != QLatin1String("video_only");
    held[PermissionDifferences::Camera] = permission == QLatin1String("video_audio");
    const QList<BaseModule *> areas = flagAreas();
    for (int i = 0; i < areas.size(); ++i)
        held[PermissionDifferences::Content + i] = areas.at(i)->isUserOwner(user);
    return held;
}

PermissionDifferences::Flags AttendanceModel::inheritedPermissions(const User *user) const
{
    PermissionDifferences::Flags inherited{};
    if (!user)
        return inherited;
    const QList<BaseModule *> areas = flagAreas();
    for (int i = 0; i < areas.size(); ++i) {
        const BaseModule *parent = areas.at(i)->parentModule();
        inherited[PermissionDifferences::Content + i] = parent && parent->isUserOwner(user);
    }
    return inherited;
}

QList<bool> AttendanceModel::heldBoxes(User *user) const
{
    const auto f = heldPermissions(user);
    return QList<bool>(f.begin(), f.end());
}

QList<bool> AttendanceModel::inheritedBoxes(User *user) const
{
    const auto f = inheritedPermissions(user);
    return QList<bool>(f.begin(), f.end());
}

bool AttendanceModel::maySendGrants() const
{
    if (!hasPermission()) {
        qCWarning(lcAttendance) << "grant refused: the current user holds no permission on the attendee list";
        return false;
    }
    return true;
}

void AttendanceModel::applySettings(User *user, const QList<bool> &boxes)
{
    if (!user || boxes.size() != PermissionDifferences::Count || !maySendGrants())
        return;
    PermissionDifferences::Flags ticked{};
    std::copy(boxes.begin(), boxes.end(), ticked.begin());
    // A permission held through the session area cannot be withdrawn here; its box stays as held.
    const auto inherited = inheritedPermissions(user);
    for (int i = 0; i < PermissionDifferences::Count; ++i)
        if (inherited[i])
            ticked[i] = true;
    const auto d = PermissionDifferences::compute(heldPermissions(user), ticked);
    GrantUserEvent e(user->username(), d[PermissionDifferences::Mic], d[PermissionDifferences::Camera],
                     d[PermissionDifferences::Content], d[PermissionDifferences::Note], d[PermissionDifferences::Chat],
                     d[PermissionDifferences::Deskshare]);
    e.dispatch();
}

void AttendanceModel::applyBatch(int micCam, int chat)
{
    if (!maySendGrants())
        return;
    micCam = qBound(-1, micCam, 1);
    chat = qBound(-1, chat, 1);
    // Every known student, those the list shows first and in its order, then those it leaves out.
    QList<User *> students;
    for (User *u : userList())
        if (u->role() == UserRole::STUDENT)
            students << u;
    for (User *u : users())
        if (u->role() == UserRole::STUDENT && !students.contains(u))
            students << u;
    for (User *u : std::as_const(students)) {
        GrantUserEvent e(u->username(), micCam, micCam, 0, 0, chat, 0);
        e.dispatch();
    }
}

QQmlListProperty<User> AttendanceModel::qmlUserList()
{
    m_qmlUserList = userList();
    return QQmlListProperty<User>(this, &m_qmlUserList);
}

QQmlListProperty<User> AttendanceModel::qmlPublishers()
{
    return QQmlListProperty<User>(this, &m_publishers);
}

QQmlListProperty<UserOzoStatus> AttendanceModel::qmlStatusList()
{
    m_qmlStatusList = statusList();
    return QQmlListProperty<UserOzoStatus>(this, &m_qmlStatusList);
}

int AttendanceModel::ownStatusIndex() const
{
    return statusList().indexOf(ownStatus());
}

QString AttendanceModel::formatNumber(int value) const
{
    return m_lang->SIMPLE_NUMBER_FORMATTER().format(value);
}
