/*
 * Presents a flat list of message pointers to Qt's views under one role, with each change of rows
 * set between the model's begin and end calls so that attached views stay in step.
 */
#include "chat/model/ChatMessageList.h"

#include "chat/vo/ChatMessage.h"

ChatMessageList::ChatMessageList(QObject *parent) : QAbstractListModel(parent) {}

int ChatMessageList::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row, and the rows of a flat list have no children.
    return parent.isValid() ? 0 : int(m_messages.size());
}

QVariant ChatMessageList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_messages.size() || role != MessageRole)
        return {};
    return QVariant::fromValue(m_messages.at(index.row()));
}

QHash<int, QByteArray> ChatMessageList::roleNames() const
{
    return {{MessageRole, "chatMessage"}};
}

void ChatMessageList::append(ChatMessage *message)
{
    // First and last are the same new row: with 3 messages held, row 3 is announced before it is
    // added.
    beginInsertRows(QModelIndex(), int(m_messages.size()), int(m_messages.size()));
    m_messages.append(message);
    endInsertRows();
    Q_EMIT countChanged();
}

void ChatMessageList::reset(const QList<ChatMessage *> &messages)
{
    beginResetModel();
    m_messages = messages;
    endResetModel();
    Q_EMIT countChanged();
}
