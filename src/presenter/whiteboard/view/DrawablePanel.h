#pragma once

#include "presenter/whiteboard/view/PageRenderer.h"

#include <QHash>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

class DrawingEnabler;
class QQmlComponent;
class Text;
class WhiteboardModel;
class WhiteboardPageModel;

/// The surface of the current whiteboard page, in the page's unzoomed units: it paints the page's
/// shapes with QPainter, hosts a rich-text editor on each finished text box, and, while its
/// listening overlay is on, turns the pointer over it (editors included) into gestures of its
/// engine. The overlay is on outside playback for every tool but the select tool, following the
/// tool of the whiteboard that is current now.
class DrawablePanel : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool listening READ listening NOTIFY listeningChanged)
    Q_PROPERTY(int shapeCount READ shapeCount NOTIFY repainted)
    /// Where the formatting bar of a text box's editor shows while the editor has the focus (the
    /// desktop whiteboard's bottom bar); none on the phone.
    Q_PROPERTY(QQuickItem *controlbarContainer READ controlbarContainer WRITE setControlbarContainer NOTIFY
                   controlbarContainerChanged)
    Q_PROPERTY(int editorCount READ editorCount NOTIFY editorsChanged)

public:
    explicit DrawablePanel(QQuickItem *parent = nullptr);
    ~DrawablePanel() override;

    void paint(QPainter *painter) override;
    /// Paints the page into an image the way the panel does (for tests and benchmarks).
    void render(QImage &image);
    const PageRenderer &renderer() const { return m_renderer; }

    bool listening() const { return m_listening; }
    void enableListener();
    void disableListener();

    WhiteboardModel *whiteboardModel() const { return m_whiteboard; }
    /// Moves the listening to "tool_changed" to another whiteboard; none stops listening and
    /// keeps the old value.
    void setWhiteboardModel(WhiteboardModel *whiteboard);
    DrawingEnabler *enabler() const { return m_enabler.get(); }
    int shapeCount() const;
    Q_INVOKABLE void repaint() { update(); }

    QQuickItem *controlbarContainer() const { return m_controlbarContainer; }
    void setControlbarContainer(QQuickItem *container);
    /// The editors the panel holds for text boxes, by shape index.
    int editorCount() const { return int(m_editors.size()); }
    QQuickItem *editorAt(int index) const { return m_editors.value(index); }
    /// Registers an editor of the current page under a shape index, and forgets it again.
    void addChildElement(QQuickItem *editor, int index);
    void removeChildElement(QQuickItem *editor, int index);
    /// Removes every editor and gives the page a new empty editor map.
    void clearShapes();

    /// The markup a phone writes for the plain text typed into its pop-up.
    static QString phoneMarkup(const QString &plainText);

Q_SIGNALS:
    void listeningChanged();
    void repainted();
    void controlbarContainerChanged();
    void editorsChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    /// While the overlay is on, the pointer over an editor draws like the pointer over the panel.
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;

private:
    void toolChanged();
    QPointF unzoomed(const QPointF &p) const;
    bool press(const QPointF &local);
    void move(const QPointF &local);
    void release(const QPointF &local);

    void followPage();
    void shapeAt(int slot, const QRectF &before);
    /// Gives the text box in the slot the editor it needs, or takes it away.
    void syncEditor(int slot);
    void syncEditors();
    void placeEditor(QQuickItem *editor, const Text &box) const;
    QQuickItem *createEditor();
    void editorChanged(int slot);

    std::unique_ptr<DrawingEnabler> m_enabler;
    PageRenderer m_renderer;
    QPointer<WhiteboardPageModel> m_followedPage;
    QPointer<WhiteboardModel> m_whiteboard;
    QPointer<QQuickItem> m_controlbarContainer;
    QHash<int, QPointer<QQuickItem>> m_editors;
    std::unique_ptr<QQmlComponent> m_editorComponent;
    bool m_editorsUnavailable = false;
    bool m_listening = false;
    bool m_pressed = false;
};
