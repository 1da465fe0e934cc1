/*
 * Holds the ordered message pointers behind the chat's view and offers them to QML through one
 * role and a count. Rows come in singly through append() or as a whole through reset().
 */
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

class ChatMessage;

/// The chat's messages as the list shows them, in order; the messages belong to the chat area.
class ChatMessageList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the chat area's message list")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles
    {
        MessageRole = Qt::UserRole + 1
    };

    explicit ChatMessageList(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_messages.size()); }
    // Gives null for a row outside the list, so callers test the result instead of the range.
    ChatMessage *at(int row) const { return m_messages.value(row); }
    const QList<ChatMessage *> &messages() const { return m_messages; }

    void append(ChatMessage *message);
    void reset(const QList<ChatMessage *> &messages);

Q_SIGNALS:
    void countChanged();

private:
    // Borrowed pointers: the list has to be emptied before the messages are destroyed.
    QList<ChatMessage *> m_messages;
};
