#pragma once

#include "attendeelist/assets/IAttendanceAssets.h"
#include "attendeelist/lang/IAttendanceLanguage.h"
#include "attendeelist/model/AttendeeOrder.h"
#include "attendeelist/model/PermissionDifferences.h"
#include "attendeelist/vo/UserOzoStatus.h"
#include "core/eventmanager/BaseModule.h"
#include "core/lang/IGlobalLanguage.h"
#include "core/util/AreaSingleton.h"
#include "core/vo/User.h"

#include <QHash>
#include <QList>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>

class AttendanceSharedPropertyManager;
class AttendanceEventLoader;
class QJSEngine;
class QQmlEngine;

/// The attendee list: who takes part and which status each participant shows, the ordered list
/// and its front group, and the per-user and batch grants the permission dialogs send.
class AttendanceModel : public BaseModule, public AreaSingleton<AttendanceModel>
{
    friend class AreaSingleton<AttendanceModel>;
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(IAttendanceLanguage *mLang READ mLang CONSTANT)
    Q_PROPERTY(IAttendanceAssets *mAssets READ mAssets CONSTANT)
    /// The ordered attendee list, computed on every read; refreshes publishers.
    Q_PROPERTY(QQmlListProperty<User> userList READ qmlUserList NOTIFY attendanceChanged)
    Q_PROPERTY(QQmlListProperty<User> publishers READ qmlPublishers NOTIFY publishersChanged)
    /// The own status chooser's entries.
    Q_PROPERTY(QQmlListProperty<UserOzoStatus> statusList READ qmlStatusList NOTIFY attendanceChanged)
    /// The current user's reported status; none before it is reported.
    Q_PROPERTY(UserOzoStatus *ownStatus READ ownStatus NOTIFY attendanceChanged)
    /// The session-wide texts (the batch dialog's choices, OK and Cancel).
    Q_PROPERTY(IGlobalLanguage *globalLang READ globalLang CONSTANT)
    /// "live" or "playback": the panel's state.
    Q_PROPERTY(QString classMode READ classMode NOTIFY classModeChanged)
    /// Bumped on every "attendance_changed" and "layout_changed": rows evaluate again on it.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;
    static constexpr QLatin1StringView NAME{"attendance"};

    /// QML gets the one instance; C++ keeps it.
    static AttendanceModel *create(QQmlEngine *, QJSEngine *);

    AttendanceSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }
    IAttendanceLanguage *mLang() const { return m_lang.get(); }
    IAttendanceAssets *mAssets() const { return m_assets; }
    void initComponents() override;
    /// Empties both maps and raises "attendance_changed".
    void reset() override;

    /// Stores the participant's status (a code the table lacks counts as no status) and raises
    /// "attendance_changed" unless more keys of the report follow.
    void changeUserStatus(const QString &username, int code, bool moreFollows = false);
    /// Stores the record (taking it over), gives a new participant status 8, and raises
    /// "attendance_changed" unless more keys follow.
    void updateUserInfo(const QString &username, User *record, bool moreFollows = false);
    Q_INVOKABLE User *getUserByUsername(const QString &username) const;
    /// The participant's status, or none.
    Q_INVOKABLE UserOzoStatus *statusOf(const QString &username) const;
    const QHash<QString, const UserOzoStatus *> &userStatusMap() const { return m_userStatusMap; }
    /// Every stored record, by user name.
    QList<User *> users() const;

    QList<User *> userList();
    QList<User *> publishers() const { return m_publishers; }
    QList<UserOzoStatus *> statusList() const;
    UserOzoStatus *ownStatus() const;
    int revision() const { return m_revision; }
    IGlobalLanguage *globalLang() const;
    QString classMode() const;

    /// "media" or "no_media" for the participant's row.
    Q_INVOKABLE QString rowState(const QString &username) const;
    /// The participant's media panel, when his media state has one.
    Q_INVOKABLE QQuickItem *mediaPanel(const QString &username) const;
    /// Whether the participant's media is shown on the presenter area.
    Q_INVOKABLE bool onPresenter(const QString &username) const;
    /// Shares the current user's status (live only).
    Q_INVOKABLE void chooseStatus(int code);

    /// Per permission box: whether the participant holds it now.
    PermissionDifferences::Flags heldPermissions(const User *user) const;
    /// Per permission box: whether he holds it only through the session area (a host), so a
    /// withdrawal here could not take it from him.
    PermissionDifferences::Flags inheritedPermissions(const User *user) const;
    QList<bool> heldBoxes(User *user) const;
    QList<bool> inheritedBoxes(User *user) const;
    /// One box of heldBoxes / inheritedBoxes, for the dialog (0 microphone ... 5 desk share).
    Q_INVOKABLE bool holds(User *user, int box) const { return heldBoxes(user).value(box); }
    Q_INVOKABLE bool inherits(User *user, int box) const { return inheritedBoxes(user).value(box); }
    /// A whole number as the area's text table writes it (Persian digits in the Persian table).
    Q_INVOKABLE QString formatNumber(int value) const;
    /// The chooser's entry of the current user's reported status, or -1.
    Q_INVOKABLE int ownStatusIndex() const;
    /// Sends one grant for the participant from the boxes against what he holds now.
    Q_INVOKABLE void applySettings(User *user, const QList<bool> &boxes);
    /// Sends one grant per known student: microphone with camera, and chat (+1, -1, 0).
    Q_INVOKABLE void applyBatch(int micCam, int chat);

Q_SIGNALS:
    void attendanceChanged();
    void publishersChanged();
    void revisionChanged();
    void classModeChanged();

private:
    QQmlListProperty<User> qmlUserList();
    QQmlListProperty<User> qmlPublishers();
    QQmlListProperty<UserOzoStatus> qmlStatusList();

    AttendanceModel();
    ~AttendanceModel() override;
    void raiseAttendanceChanged();
    bool maySendGrants() const;
    AttendeeOrder::Entry entryOf(User *user) const;
    /// Brings the order up to date: only the participants named since the last time move, unless
    /// something else (a media change, a reset, another viewer) calls for a whole new order.
    void refreshOrder();

    std::unique_ptr<IAttendanceLanguage> m_lang;
    IAttendanceAssets *m_assets = nullptr;
    std::unique_ptr<AttendanceEventLoader> m_loader;
    std::unique_ptr<AttendanceSharedPropertyManager> m_writer;
    QHash<QString, const UserOzoStatus *> m_userStatusMap;
    std::map<QString, User *> m_usersInfoMap;
    QList<User *> m_publishers;
    AttendeeOrder m_order;
    QSet<QString> m_changedUsers;
    bool m_orderStale = true;
    bool m_ownRaise = false; ///< the change being raised is one of the named participants'
    // What the list properties last handed to QML.
    QList<User *> m_qmlUserList;
    QList<UserOzoStatus *> m_qmlStatusList;
    int m_revision = 0;
    int m_layoutListener = 0;
};
