#pragma once

#include "core/framework/EventDispatcher.h"
#include "presenter/whiteboard/view/Whiteboard.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class IWhiteboardAssets;
class IWhiteboardLanguage;
class WhiteboardModel;

/// The desktop whiteboard's top bar: page navigation and the page field, the fit buttons and the
/// zoom slider. It follows the current whiteboard tab; after a move of its zoom slider it raises
/// "visible_area_changed" on itself, and the whiteboard view shares its view.
class TopMenubar : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("presenter/whiteboard/model/WhiteboardModel.h")
    Q_MOC_INCLUDE("presenter/whiteboard/view/Whiteboard.h")
    Q_PROPERTY(Whiteboard *whiteboard READ whiteboard WRITE setWhiteboard NOTIFY whiteboardChanged)
    Q_PROPERTY(WhiteboardModel *model READ model NOTIFY modelChanged)
    Q_MOC_INCLUDE("presenter/whiteboard/lang/IWhiteboardLanguage.h")
    Q_MOC_INCLUDE("presenter/whiteboard/assets/IWhiteboardAssets.h")
    Q_PROPERTY(QString viewState READ viewState NOTIFY modelChanged)
    Q_PROPERTY(IWhiteboardLanguage *texts READ texts NOTIFY modelChanged)
    Q_PROPERTY(IWhiteboardAssets *icons READ icons NOTIFY modelChanged)
    Q_PROPERTY(int page READ page NOTIFY tabChanged)
    Q_PROPERTY(double pageCount READ pageCount NOTIFY tabChanged)
    Q_PROPERTY(double zoom READ zoom NOTIFY tabChanged)

public:
    explicit TopMenubar(QQuickItem *parent = nullptr);
    ~TopMenubar() override;

    EventDispatcher *events() { return &m_events; }

    Whiteboard *whiteboard() const { return m_whiteboard; }
    void setWhiteboard(Whiteboard *whiteboard);
    WhiteboardModel *model() const { return m_model; }
    QString viewState() const;
    IWhiteboardLanguage *texts() const;
    IWhiteboardAssets *icons() const;
    int page() const;
    double pageCount() const;
    double zoom() const;

    /// The page field on Enter or when it loses the focus.
    Q_INVOKABLE void pageEntered(const QString &text);
    Q_INVOKABLE void previousPage();
    Q_INVOKABLE void nextPage();
    Q_INVOKABLE void fitWidth();
    Q_INVOKABLE void fitPage();
    /// The zoom slider moved to that value (zoom × 100).
    Q_INVOKABLE void zoomSliderMoved(double value);
    /// A number in the labels' format (Persian digits, no grouping).
    Q_INVOKABLE QString formatNumber(double value) const;

    /// Takes the current tab when it is a whiteboard tab.
    Q_INVOKABLE void follow();

Q_SIGNALS:
    void whiteboardChanged();
    void modelChanged();
    /// The followed tab's page, page count or zoom changed.
    void tabChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void askPage(int page);

    EventDispatcher m_events;
    QPointer<Whiteboard> m_whiteboard;
    QPointer<WhiteboardModel> m_model;
    QList<QMetaObject::Connection> m_watches;
    int m_listener = 0;
};
