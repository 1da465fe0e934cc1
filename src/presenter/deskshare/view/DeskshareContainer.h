#pragma once

#include "core/eventmanager/BaseModuleViewer.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class DeskshareModel;
class QQuickWindow;

/// What the desk-share window and the presenter's desk-share state show: the publisher's
/// settings, or the viewer's hint that the shared screen comes in a separate window. It is not
/// the area's module view, so it is enabled at all times.
class DeskshareContainer : public BaseModuleViewer
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("presenter/deskshare/model/DeskshareModel.h")
    Q_PROPERTY(DeskshareModel *deskshareModel READ deskshareModel NOTIFY deskshareModelChanged)
    /// "publisher_state" (the settings) or "subscriber_state" (the hint).
    Q_PROPERTY(QString containerState READ containerState NOTIFY containerStateChanged)
    Q_PROPERTY(QString viewerHint READ viewerHint NOTIFY viewerHintChanged)

public:
    explicit DeskshareContainer(QQuickItem *parent = nullptr);
    ~DeskshareContainer() override;

    /// The container that last completed its creation.
    static DeskshareContainer *instance();

    DeskshareModel *deskshareModel() const { return m_model; }
    QString containerState() const { return m_state; }
    QString viewerHint() const { return m_viewerHint; }

    /// A participant who may share sees the settings unless he watches another one's stream.
    static QString stateFor(bool hasPermission, bool streamAvailable, bool isPublisher);

    /// Works the hint out again: the publisher's full name, once the attendee list knows him.
    void updateViewerHint();

Q_SIGNALS:
    void deskshareModelChanged();
    void containerStateChanged();
    void viewerHintChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void updateState();

    QPointer<DeskshareModel> m_model;
    QPointer<QQuickWindow> m_window;
    QString m_state = QStringLiteral("subscriber_state");
    QString m_viewerHint;
};
