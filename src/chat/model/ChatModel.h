#pragma once

#include "core/eventmanager/BaseModule.h"
#include "core/util/AreaSingleton.h"

#include <QtQml/qqmlregistration.h>
#include <map>
#include <memory>

#include "chat/lang/IChatLanguage.h"
#include "chat/model/ChatMessageList.h"

class ChatSharedPropertyManager;
class ChatEventLoader;
class ChatMessage;
class QJSEngine;
class QQmlEngine;
class Timer;

/// The text chat of the class. Messages are kept by their index; those that arrive within the
/// first-load window (opened by the first message) are shown at once, in index order, when the
/// window closes, and later ones are appended as they come. Everyone may chat unless his grant was
/// withdrawn; hosts always may; in playback nobody may.
class ChatModel : public BaseModule, public AreaSingleton<ChatModel>
{
    friend class AreaSingleton<ChatModel>;
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ChatMessageList *messages READ messages CONSTANT)
    Q_PROPERTY(IChatLanguage *mLang READ mLang CONSTANT)
    Q_PROPERTY(QString classMode READ classMode NOTIFY classModeChanged)
    Q_PROPERTY(bool mobile READ mobile CONSTANT)
    Q_PROPERTY(QString sendNotice READ sendNotice NOTIFY sendNoticeChanged)

public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    static constexpr int kLiveWindowMs = 3000;
    static constexpr int kPlaybackWindowMs = 1000;

    static ChatModel *create(QQmlEngine *, QJSEngine *);

    ChatSharedPropertyManager *mSharedPropertyManager();
    IChatLanguage *mLang() const { return m_lang.get(); }
    ChatMessageList *messages() const { return m_list; }
    ChatEventLoader *loader() const { return m_loader.get(); }

    void initComponents() override;
    void reset() override;
    void makeOwner(const QString &userName, bool grant = true) override;
    bool isUserOwner(const User *user) const override;

    /// Places a reported message by its index; a negative index, or one already shown, is refused.
    void addMessage(int index, std::unique_ptr<ChatMessage> message);
    /// The session's class mode, which names the panel's state ("live" or "playback").
    QString classMode() const;
    /// Phones show the plain rows.
    bool mobile() const;
    bool firstLoadStarted() const { return m_started; }
    bool firstLoadCompleted() const { return m_completed; }

    /// The input row's Enter: sends what the rules allow and returns what the input keeps.
    Q_INVOKABLE QString enterStep(const QString &text);
    /// The send button: sends the text and returns what the input keeps.
    Q_INVOKABLE QString sendMsg(const QString &text);
    /// The server refused a message: the user is told, and the text goes back to the input.
    void messageRefused(const QString &body);
    /// What the input holds once a refused text is given back to it.
    Q_INVOKABLE QString givenBack(const QString &input, const QString &refused) const;
    /// The notice of the last refused message; empty once a message went out again.
    QString sendNotice() const { return m_sendNotice; }

Q_SIGNALS:
    /// With "messages_changed", for the views.
    void messagesChanged();
    void classModeChanged();
    void sendNoticeChanged();
    /// A refused text goes back into the input.
    void messageGivenBack(const QString &body);

private:
    ChatModel();
    ~ChatModel() override;
    void completeFirstLoad();
    void raiseMessagesChanged();
    void send(const QString &body);

    std::unique_ptr<IChatLanguage> m_lang;
    QString m_sendNotice;
    std::unique_ptr<ChatEventLoader> m_loader;
    std::unique_ptr<ChatSharedPropertyManager> m_writer;
    std::map<int, std::unique_ptr<ChatMessage>> m_byIndex;
    ChatMessageList *m_list = nullptr;
    Timer *m_window = nullptr;
    bool m_started = false;
    bool m_completed = false;
};
