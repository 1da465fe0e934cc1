#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class WhiteboardModel;

/// The whiteboard tab a phone control works on: the current tab when it is a whiteboard, taken
/// when the object is made and again at every "panel_changed" of the presenter area. A current tab
/// of another kind, or none, leaves the whiteboard it had.
class CurrentWhiteboard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("presenter/whiteboard/model/WhiteboardModel.h")
    Q_PROPERTY(WhiteboardModel *model READ model NOTIFY modelChanged)
    /// Whether the whiteboard held is the presenter area's current tab right now.
    Q_PROPERTY(bool current READ isCurrent NOTIFY modelChanged)
    /// When on, each whiteboard taken is connected (its object opened at once if it is not open).
    Q_PROPERTY(bool keepConnected READ keepConnected WRITE setKeepConnected NOTIFY keepConnectedChanged)
    /// The conversion progress of the whiteboard's document while it converts, else none.
    Q_PROPERTY(QObject *progressModel READ progressModel NOTIFY progressChanged)
    /// The whiteboard's background status, for the views' states.
    Q_PROPERTY(QString backgroundStatus READ backgroundStatus NOTIFY progressChanged)

public:
    explicit CurrentWhiteboard(QObject *parent = nullptr);
    ~CurrentWhiteboard() override;

    WhiteboardModel *model() const { return m_model; }
    bool isCurrent() const;
    bool keepConnected() const { return m_keepConnected; }
    void setKeepConnected(bool on);
    QObject *progressModel() const;
    QString backgroundStatus() const;

    /// Takes the current tab again, as at a "panel_changed" (a view shown again calls it).
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void modelChanged();
    void keepConnectedChanged();
    void progressChanged();
    /// Every "panel_changed" of the presenter area, after the whiteboard was taken.
    void panelChanged();

private:
    void take();

    QPointer<WhiteboardModel> m_model;
    bool m_current = false;
    bool m_keepConnected = false;
    QMetaObject::Connection m_backgroundWatch;
};
