#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class IAttendanceLanguage;
class IAttendanceAssets;

/// One status a participant shows to the others, and the process-wide table of the ten statuses.
/// The code is what the attendance object carries per participant.
class UserOzoStatus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("statuses come from the status table")
    Q_PROPERTY(int code READ code CONSTANT)
    Q_PROPERTY(int menuPriority READ menuPriority CONSTANT)
    Q_PROPERTY(int listPriority READ listPriority CONSTANT)
    Q_PROPERTY(QString listCaption READ listCaption CONSTANT)
    Q_PROPERTY(QString menuCaption READ menuCaption CONSTANT)
    Q_PROPERTY(QUrl icon READ icon CONSTANT)

public:
    static constexpr int HIDDEN = -1;
    static constexpr int INVISIBLE = 0;
    static constexpr int AGREE = 1;
    static constexpr int DISAGREE = 2;
    static constexpr int RAISE_HAND = 3;
    static constexpr int BAD_VOICE = 4;
    static constexpr int APPLAUSE = 5;
    static constexpr int HAPPY = 6;
    static constexpr int SAD = 7;
    /// Every participant's status until he picks another; the chooser's way back to none.
    static constexpr int NO_STATUS = 8;

    UserOzoStatus(int code, int menuPriority, int listPriority, const QString &listCaption, const QString &menuCaption,
                  const QUrl &icon);

    int code() const { return m_code; }
    int menuPriority() const { return m_menuPriority; }
    int listPriority() const { return m_listPriority; }
    QString listCaption() const { return m_listCaption; }
    QString menuCaption() const { return m_menuCaption; }
    QUrl icon() const { return m_icon; }

    /// Fills the table once from the area's texts and pictures (captions are copied now); later
    /// calls keep the table as it is.
    static void init(const IAttendanceLanguage *lang, const IAttendanceAssets *assets);
    /// The status of that code, or none when the table has no such code (or is not filled).
    static const UserOzoStatus *getStatusByCode(int code);
    /// The chooser's entries, a new list on every call: invisible first for an administrator,
    /// then the codes 1 to 8.
    static QList<UserOzoStatus *> statusList();
    /// For tests: empties the table so the next init() fills it again.
    static void releaseTable();

private:
    int m_code;
    int m_menuPriority;
    int m_listPriority;
    QString m_listCaption;
    QString m_menuCaption;
    QUrl m_icon;
};
