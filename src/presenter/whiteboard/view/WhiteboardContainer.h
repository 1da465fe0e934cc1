#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class WhiteboardModel;

/// The desktop holder of the whiteboard view: it follows the presenter's current whiteboard tab
/// and shows the conversion progress of the tab's document ("progress") while that document is
/// not yet available, the whiteboard view ("main") otherwise.
class WhiteboardContainer : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("presenter/whiteboard/model/WhiteboardModel.h")
    Q_PROPERTY(WhiteboardModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString containerState READ containerState NOTIFY containerStateChanged)
    Q_PROPERTY(QObject *progressModel READ progressModel NOTIFY containerStateChanged)
    Q_PROPERTY(bool animatedConversion READ animatedConversion NOTIFY containerStateChanged)

public:
    static inline const QString PROGRESS = QStringLiteral("progress");
    static inline const QString MAIN = QStringLiteral("main");

    explicit WhiteboardContainer(QQuickItem *parent = nullptr);
    ~WhiteboardContainer() override;

    WhiteboardModel *model() const { return m_model; }
    /// Shows that tab; none leaves the previous tab in place.
    void setModel(WhiteboardModel *model);
    QString containerState() const { return m_state; }
    QObject *progressModel() const;
    bool animatedConversion() const;

    /// Takes the presenter's current tab when it is a whiteboard tab, and connects it.
    Q_INVOKABLE void updateModel();

Q_SIGNALS:
    void modelChanged();
    void containerStateChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void updateState();
    void attach();

    QPointer<WhiteboardModel> m_model;
    QString m_state = MAIN;
    int m_listener = 0;
    QMetaObject::Connection m_backgroundWatch;
};
