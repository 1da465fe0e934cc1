#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "core/lang/IGlobalLanguage.h"

class BaseModule;
class GlobalModel;
class PresenterModel;
class WhiteboardModel;

/// What the phone tools page does: it follows the presenter area's current whiteboard tab and
/// moves its pages and zoom, adds tabs, quits, finishes the meeting and switches the teacher's
/// own host right. The page's controls forward each action to one call here.
class MobileTabToolsMenuModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_MOC_INCLUDE("presenter/whiteboard/model/WhiteboardModel.h")
    Q_MOC_INCLUDE("presenter/model/PresenterModel.h")
    /// The whiteboard tab the page and zoom controls act on; none until one has been current.
    Q_PROPERTY(WhiteboardModel *model READ model NOTIFY modelChanged)
    Q_PROPERTY(PresenterModel *presenterModel READ presenterModel CONSTANT)
    /// The followed tab's page number, its zoom in percent and its caption; -1, 0 and empty without one.
    Q_PROPERTY(int pageNumber READ pageNumber NOTIFY tabStateChanged)
    Q_PROPERTY(int zoomPercent READ zoomPercent NOTIFY tabStateChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY tabStateChanged)
    /// The current user is a teacher: only he may switch his own host right.
    Q_PROPERTY(bool isTeacher READ isTeacher NOTIFY userChanged)
    Q_PROPERTY(bool isHost READ isHost NOTIFY userChanged)
    Q_PROPERTY(IGlobalLanguage *lang READ lang CONSTANT)

public:
    static constexpr double MAX_ZOOM = 3;
    static constexpr double MIN_ZOOM = 0.8;
    static constexpr double ZOOM_STEP = 0.08;

    explicit MobileTabToolsMenuModel(QObject *parent = nullptr);
    ~MobileTabToolsMenuModel() override;

    /// The page field's number: the leading digits after blanks and an optional sign, 0 when
    /// there are none (a number too large for an int reads as the largest int).
    static int pageFromText(const QString &text);
    static double zoomedIn(double zoom);
    static double zoomedOut(double zoom);

    WhiteboardModel *model() const;
    PresenterModel *presenterModel() const;
    bool isTeacher() const;
    bool isHost() const;
    int pageNumber() const;
    int zoomPercent() const;
    QString caption() const;
    IGlobalLanguage *lang() const;

    /// Starts following the current tab, once; the page calls it again each time it is shown.
    Q_INVOKABLE void follow();
    Q_INVOKABLE void addTab();
    Q_INVOKABLE void nextPage();
    Q_INVOKABLE void previousPage();
    /// The page field on Enter or losing the focus: a number above 0 asks for that page.
    Q_INVOKABLE void submitPage(const QString &text);
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    /// The exit button: raises "exiting" on the session-wide model.
    Q_INVOKABLE void exit();
    /// The finish button: Yes in the confirmation finishes the class, No only closes it.
    Q_INVOKABLE void finishClass();
    /// The host check box: a teacher writes his own owner key with the new state.
    Q_INVOKABLE void setHost(bool on);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void modelChanged();
    void userChanged();
    void tabStateChanged();

private:
    /// Takes the current tab when it is a whiteboard; any other keeps the last whiteboard.
    void takeCurrentTab();
    void askForPage(int page);
    void changeZoom(double zoom);
    void watchUser();

    GlobalModel *m_global = nullptr;
    PresenterModel *m_presenter = nullptr;
    QPointer<WhiteboardModel> m_model;
    QMetaObject::Connection m_userWatch;
    QList<QMetaObject::Connection> m_tabWatches;
    int m_panelListener = 0;
};
