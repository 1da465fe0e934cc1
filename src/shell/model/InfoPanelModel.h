#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "core/assets/IGlobalAssets.h"
#include "core/lang/IGlobalLanguage.h"

class BaseModule;
class DeskshareModel;
class GlobalModel;

/// What the information bar of the web and desktop editions shows and does: the layout choice
/// and the finish button for hosts, the teacher's host check box, the share-screen button and
/// the class clock's texts. The bar's controls forward each action to one call here.
class InfoPanelModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    /// The session-wide model the bar belongs to.
    Q_PROPERTY(BaseModule *model READ model WRITE setModel NOTIFY modelChanged)
    /// The desk-share area, taken when the bar's creation completes.
    Q_PROPERTY(BaseModule *deskshareModel READ deskshareModel NOTIFY deskshareModelChanged)
    /// The current user holds the host right (an owner of the global area).
    Q_PROPERTY(bool isHost READ isHost NOTIFY stateChanged)
    /// The current user is a teacher: only he may switch his own host right.
    Q_PROPERTY(bool isTeacher READ isTeacher NOTIFY stateChanged)
    /// The layout selector's selected item: the current layout's index, -1 for none.
    Q_PROPERTY(int selectedLayoutIndex READ selectedLayoutIndex NOTIFY stateChanged)
    Q_PROPERTY(bool live READ live NOTIFY stateChanged)
    /// The class clock's texts; they change once a second although the clock steps ten times a second.
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY elapsedTextChanged)
    Q_PROPERTY(QString attendanceText READ attendanceText NOTIFY attendanceTextChanged)
    Q_PROPERTY(QString courseName READ courseName NOTIFY stateChanged)
    /// The session-wide text table and icon set.
    Q_PROPERTY(IGlobalLanguage *lang READ lang NOTIFY modelChanged)
    Q_PROPERTY(IGlobalAssets *assets READ assets NOTIFY modelChanged)
    /// The phone bar's own pictures of the replay's state.
    Q_PROPERTY(QUrl playIcon READ playIcon CONSTANT)
    Q_PROPERTY(QUrl pauseIcon READ pauseIcon CONSTANT)
    /// In playback: the playback clock plays.
    Q_PROPERTY(bool replaying READ replaying NOTIFY replayingChanged)

public:
    explicit InfoPanelModel(QObject *parent = nullptr);

    BaseModule *model() const;
    void setModel(BaseModule *model);
    BaseModule *deskshareModel() const;
    bool isHost() const;
    bool isTeacher() const;
    int selectedLayoutIndex() const;
    bool live() const;
    QString elapsedText() const;
    QString attendanceText() const;
    QString courseName() const;
    IGlobalLanguage *lang() const;
    IGlobalAssets *assets() const;
    static QUrl playIcon();
    static QUrl pauseIcon();
    bool replaying() const;

    /// The layout selector's item of that index was chosen: a host shares the layout of that
    /// index with everyone; choosing the selected item sends nothing.
    Q_INVOKABLE void chooseLayout(int index);
    /// The host check box was switched: a teacher writes his own owner key with the new state.
    Q_INVOKABLE void setHost(bool on);
    /// The finish button: a host confirms with Yes or No; Yes finishes the class for everyone.
    Q_INVOKABLE void finishClass();
    /// The share-screen button: the desk-share window in the desktop edition, the desk-share
    /// notice in the web edition, nothing on other platforms.
    Q_INVOKABLE void shareScreen();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void modelChanged();
    void deskshareModelChanged();
    void stateChanged();
    void elapsedTextChanged();
    void attendanceTextChanged();
    void replayingChanged();

private:
    GlobalModel *global() const;
    void watchUser();
    void followClock();
    void updateElapsedText();
    void updateAttendanceText();

    /// A clock text and the whole second it shows, so a step within the same second costs no formatting.
    struct ClockText
    {
        QString text;
        double second = -1;
    };
    /// Sets the clock text for that time under that label; true when the shown text changed.
    bool updateClockText(ClockText *clock, const QString &label, double timeMs);

    QPointer<GlobalModel> m_model;
    QPointer<DeskshareModel> m_deskshareModel;
    QList<QMetaObject::Connection> m_watches;
    QMetaObject::Connection m_userWatch;
    ClockText m_elapsed;
    ClockText m_attendance;
    QMetaObject::Connection m_clockWatch;
};
