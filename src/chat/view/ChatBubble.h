#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

/// The desktop row's bubble: the speech-bubble outline around the message text, blue for a
/// teacher's message and green for everyone else's.
class ChatBubble : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int role READ role WRITE setRole NOTIFY roleChanged)
    Q_PROPERTY(qreal textWidth READ textWidth WRITE setTextWidth NOTIFY textWidthChanged)
    /// Drawn mirrored, for a right-to-left row: the tail then stands on the right edge, towards
    /// the sender, and the body's text starts at textX().
    Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY mirroredChanged)

public:
    struct Colours
    {
        quint32 outline;
        quint32 fillFrom;
        quint32 fillTo;
    };
    /// The colours by the sender's role: a teacher's (2) blue, any other green.
    static Colours coloursFor(int role);
    /// The body of the bubble in a row of the given size.
    static QRectF bodyRect(qreal textWidth, qreal height);

    explicit ChatBubble(QQuickItem *parent = nullptr);

    int role() const { return m_role; }
    void setRole(int role);
    qreal textWidth() const { return m_textWidth; }
    void setTextWidth(qreal width);
    bool mirrored() const { return m_mirrored; }
    void setMirrored(bool mirrored);
    /// Where the message text stands in a bubble of that width, mirrored or not.
    Q_INVOKABLE static qreal textX(qreal bubbleWidth, qreal textWidth, bool mirrored);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void roleChanged();
    void textWidthChanged();
    void mirroredChanged();

private:
    int m_role = 0;
    qreal m_textWidth = 0;
    bool m_mirrored = false;
};
