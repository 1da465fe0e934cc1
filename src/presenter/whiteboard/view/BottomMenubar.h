#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class IWhiteboardLanguage;
class WhiteboardModel;

/// The desktop whiteboard's tool-options bar: it shows the options menu of the followed tab's
/// tool and hosts a text box's rich-text control bar while its editor has the focus. The menus
/// write the pen settings of the current whiteboard tab through it.
class BottomMenubar : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("presenter/whiteboard/model/WhiteboardModel.h")
    Q_MOC_INCLUDE("presenter/whiteboard/lang/IWhiteboardLanguage.h")
    Q_PROPERTY(WhiteboardModel *model READ model NOTIFY modelChanged)
    Q_PROPERTY(IWhiteboardLanguage *texts READ texts NOTIFY modelChanged)
    Q_PROPERTY(double lineWidth READ lineWidth NOTIFY penChanged)
    /// The pen's colours as the pickers show them; transparent for "none".
    Q_PROPERTY(QColor lineColor READ lineColor NOTIFY penChanged)
    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY penChanged)
    Q_PROPERTY(QString barState READ barState NOTIFY barStateChanged)

public:
    static inline const QString BLANK = QStringLiteral("blankMenubar");

    explicit BottomMenubar(QQuickItem *parent = nullptr);
    ~BottomMenubar() override;

    /// The bar created or shown last, or none before the first and after Singletons::releaseAll().
    /// Not owned: the view tree that made the bar deletes it.
    static BottomMenubar *getInstance();

    WhiteboardModel *model() const { return m_model; }
    QString barState() const { return m_state; }
    IWhiteboardLanguage *texts() const;
    double lineWidth() const;
    QColor lineColor() const;
    QColor fillColor() const;

    /// Writes a pen setting ("lineWidth", "lineColor", "fillColor") of the current whiteboard tab;
    /// false, and nothing written, when the current tab is not a whiteboard tab.
    Q_INVOKABLE bool updatePen(const QString &property, const QVariant &value);
    /// A picked colour as the tabs store it (0xRRGGBB).
    Q_INVOKABLE static double colorValue(const QColor &color);
    /// A stored colour for a picker; "none" (-1, all bits set) gives a transparent colour.
    Q_INVOKABLE static QColor colorOf(double value);

Q_SIGNALS:
    void modelChanged();
    void barStateChanged();
    void penChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void shown();
    void follow(bool evaluate);
    void toolChanged();

    QPointer<WhiteboardModel> m_model;
    QString m_state = BLANK;
    int m_panelListener = 0;
    int m_toolListener = 0;
    QMetaObject::Connection m_penWatch;
};
