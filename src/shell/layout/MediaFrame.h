#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

/// The frame of the media owner's panel in the presentation layout: it holds the media panel at
/// the top, centred across, fitted to 4:3 with its bar. A change of the frame's size fits the
/// panel on the next frame, once however many changes come before it.
class MediaFrame : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *panel READ panel WRITE setPanel NOTIFY panelChanged)
    /// The height the frame asks for: set once, from its width, when it first stands in a column.
    Q_PROPERTY(qreal initialHeight READ initialHeight NOTIFY initialHeightChanged)

public:
    explicit MediaFrame(QQuickItem *parent = nullptr);

    QQuickItem *panel() const { return m_panel; }
    void setPanel(QQuickItem *panel);
    qreal initialHeight() const { return m_initialHeight; }
    bool fitPending() const { return m_fitPending; }

Q_SIGNALS:
    void panelChanged();
    void initialHeightChanged();
    /// The panel was fitted to the frame.
    void fitted();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void scheduleFit();
    void fit();

    QPointer<QQuickItem> m_panel;
    qreal m_initialHeight = 0;
    bool m_fitPending = false;
};
