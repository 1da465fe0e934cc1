#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

/// One chat message, as sent with "sendMessage" and as the media server stores it. Unset texts
/// (toUser, time) are null strings; a missing number is 0.
class ChatMessage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("chat messages come from the chat area")
    Q_PROPERTY(QString fromUser READ fromUser CONSTANT)
    Q_PROPERTY(QString toUser READ toUser CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString time READ time CONSTANT)
    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(int role READ role CONSTANT)

public:
    ChatMessage(const QString &fromUser, const QString &message, int role, const QString &toUser = QString(),
                QObject *parent = nullptr);

    /// A message read from a plain record; none when the record is not one (no record, or a
    /// message that is not text).
    static std::unique_ptr<ChatMessage> extractFromObject(const QVariant &record);
    /// The six fields as a map, unset ones as null.
    QVariantMap toRecord() const;
    /// The record sent with "sendMessage": the six fields in their wire order, unset ones as null.
    QVariant toWireRecord() const;

    QString fromUser() const { return m_fromUser; }
    QString toUser() const { return m_toUser; }
    QString message() const { return m_message; }
    QString time() const { return m_time; }
    int index() const { return m_index; }
    int role() const { return m_role; }
    void setTime(const QString &time) { m_time = time; }
    void setIndex(int index) { m_index = index; }

    bool operator==(const ChatMessage &other) const;

private:
    QString m_fromUser;
    QString m_toUser;
    QString m_message;
    QString m_time;
    int m_index = 0;
    int m_role = 0;
};
