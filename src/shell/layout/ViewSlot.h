#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

/// A place in a layout's tree of containers for one view. The view is moved in (it leaves the
/// place it stood in before; it is never copied) and kept at the place's size.
class ViewSlot : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    /// False for a view with a height of its own (the information bar): the place then takes its
    /// height from the view and gives it only its width.
    Q_PROPERTY(bool fillHeight READ fillHeight WRITE setFillHeight NOTIFY fillHeightChanged)

public:
    explicit ViewSlot(QQuickItem *parent = nullptr);
    ~ViewSlot() override;

    /// The view standing in this place, or none (never placed, or moved on to another place).
    QQuickItem *view() const;
    void setView(QQuickItem *view);
    bool fillHeight() const { return m_fillHeight; }
    void setFillHeight(bool fill);

Q_SIGNALS:
    void viewChanged();
    void fillHeightChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void fit();
    void followViewHeight();

    QPointer<QQuickItem> m_view;
    QMetaObject::Connection m_heightWatch;
    bool m_fillHeight = true;
};
