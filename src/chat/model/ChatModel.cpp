/*
 * Runs the text chat: incoming messages are stored by index and held back until a first-load timer
 * fires, then listed in index order, and later arrivals are appended directly. m_byIndex owns the
 * messages while m_list only points at them, so the list is emptied before the map. Outgoing text
 * passes ChatInput's rules with the current permission and leaves as a NewMessageEvent. A refusal
 * comes in through messageRefused(), which sets a notice and hands the text back to the input.
 */
#include "chat/model/ChatModel.h"

#include "chat/ChatLogging.h"
#include "chat/eventmanager/ChatEventLoader.h"
#include "chat/eventmanager/ChatSharedPropertyManager.h"
#include "chat/events/ChatEvent.h"
#include "chat/events/NewMessageEvent.h"
#include "chat/lang/IChatLanguage.h"
#include "chat/model/ChatInput.h"
#include "chat/vo/ChatMessage.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/model/GlobalModel.h"
#include "core/util/Timer.h"
#include "core/view/ViewFactory.h"
#include "core/vo/ClassMode.h"
#include "core/vo/User.h"
#include "live/connection/model/GrantTargets.h"

#include <QJSEngine>

ChatModel::ChatModel() : BaseModule(GlobalModel::getInstance())
{
    adopt(this);
    setName(QStringLiteral("chat"));
    m_lang = ILanguage::create<IChatLanguage, EnglishChat, PersianChat>(GlobalModel::language());
    setLang(m_lang.get());
    m_list = new ChatMessageList(this);
    m_window = new Timer(this);
    // Fires once per load; a repeating timer would go on rebuilding the list.
    m_window->setSingleShot(true);
    QObject::connect(m_window, &Timer::timeout, this, &ChatModel::completeFirstLoad);
    m_loader = std::make_unique<ChatEventLoader>(this);
    GrantTargets::registerArea<ChatModel>(name());
    // The base computed the permission before this area's own rule was in place.
    GlobalModel *global = GlobalModel::getInstance();
    QObject::connect(global, &GlobalModel::currentUserChanged, this, &ChatModel::updatePermissions);
    QObject::connect(global, &GlobalModel::classModeChanged, this, &ChatModel::updatePermissions);
    QObject::connect(global, &GlobalModel::classModeChanged, this, &ChatModel::classModeChanged);
    updatePermissions();
    // The view comes with the model; its creation starts the area.
    setView(qobject_cast<BaseModuleViewer *>(
        ViewFactory::create(QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Chat/view/ChatPanel.qml")), this)));
}

ChatModel::~ChatModel()
{
    // The view goes while the model it shows still exists, and the base lets go of the writer
    // before the writer is destroyed. The list is a child object and outlives m_byIndex, so it is
    // emptied here rather than left pointing at freed messages.
    delete view();
    setSharedPropertyManager(nullptr);
    m_writer.reset();
    m_list->reset({});
}

ChatModel *ChatModel::create(QQmlEngine *, QJSEngine *)
{
    ChatModel *model = getInstance();
    // The QML engine would otherwise own what a singleton's factory returns, and delete it.
    QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    return model;
}

ChatSharedPropertyManager *ChatModel::mSharedPropertyManager()
{
    // Made on demand: a host may grant before any layout made the view; the writer queues the
    // grant until the object reports.
    if (!m_writer) {
        m_writer = std::make_unique<ChatSharedPropertyManager>(this, QStringLiteral("chat"), true, m_loader.get());
        setSharedPropertyManager(m_writer.get());
    }
    return m_writer.get();
}

QString ChatModel::classMode() const
{
    return GlobalModel::getInstance()->classMode();
}

bool ChatModel::mobile() const
{
    return GlobalModel::isMobile();
}

void ChatModel::initComponents()
{
    BaseModule::initComponents();
    mSharedPropertyManager()->requestForConnection();
}

bool ChatModel::isUserOwner(const User *user) const
{
    // Asked first, so that neither a grant nor the parent module opens the chat in playback.
    if (GlobalModel::getInstance()->classMode() == ClassMode::PLAYBACK)
        return false;
    if (!user)
        return false;
    // An entry of false does not settle the answer, as the parent module is still asked. With "u1"
    // stored as false, u1 may chat only if the parent counts him as an owner; "u2", with no entry,
    // may at once.
    const auto it = m_owners.constFind(user->username());
    if (it == m_owners.constEnd() || it->toBool())
        return true;
    return parentModule() && parentModule()->isUserOwner(user);
}

void ChatModel::makeOwner(const QString &userName, bool grant)
{
    // Withdrawn entries are kept: no entry means granted.
    m_owners.insert(userName, grant);
    raiseGrantsChanged();
    updatePermissions();
}

void ChatModel::addMessage(int index, std::unique_ptr<ChatMessage> message)
{
    if (!message)
        return;
    if (index < 0) {
        qCWarning(lcChat) << "refusing a chat message with the index" << index;
        return;
    }
    // The first message with an index wins; a repeat is destroyed with the parameter.
    if (m_byIndex.count(index)) {
        qCDebug(lcChat) << "chat message" << index << "is shown already";
        return;
    }
    // The map's unique_ptr is the owner; a QObject parent would delete the message a second time.
    message->setParent(nullptr);
    ChatMessage *kept = message.get();
    // The list hands the message to the views; it stays the area's.
    QJSEngine::setObjectOwnership(kept, QJSEngine::CppOwnership);
    m_byIndex.emplace(index, std::move(message));
    // Until the window closes the message is only stored. Afterwards it goes to the end whatever
    // its index: with 7 shown last, a late 5 stands after it.
    if (m_completed) {
        m_list->append(kept);
        raiseMessagesChanged();
    }
    // The first message accepted opens the window; refused ones do not start it and later ones do
    // not extend it.
    if (!m_started) {
        m_started = true;
        m_window->start(GlobalModel::getInstance()->classMode() == ClassMode::LIVE ? kLiveWindowMs : kPlaybackWindowMs);
    }
}

void ChatModel::completeFirstLoad()
{
    m_completed = true;
    QList<ChatMessage *> ordered;
    ordered.reserve(qsizetype(m_byIndex.size()));
    // The map runs in ascending index, so messages that came as 4, 1, 3 are listed as 1, 3, 4.
    for (const auto &[index, message] : m_byIndex)
        ordered.append(message.get());
    m_list->reset(ordered);
    raiseMessagesChanged();
}

void ChatModel::reset()
{
    // Stopped first, or a pending timeout would mark the emptied chat as loaded. The list is then
    // cleared before the map frees the messages it points to.
    m_window->stop();
    m_list->reset({});
    m_byIndex.clear();
    // With both flags down, the next message opens a new window.
    m_started = false;
    m_completed = false;
    raiseMessagesChanged();
}

void ChatModel::raiseMessagesChanged()
{
    ChatEvent event(ChatEvent::MESSAGES_CHANGED);
    dispatchEvent(event);
    Q_EMIT messagesChanged();
}

void ChatModel::send(const QString &body)
{
    if (!m_sendNotice.isEmpty()) {
        m_sendNotice.clear();
        Q_EMIT sendNoticeChanged();
    }
    // Nothing is added to the list here; messages enter it by way of addMessage().
    NewMessageEvent event(GlobalModel::getInstance()->currentUser(), nullptr, body);
    event.dispatch();
}

QString ChatModel::enterStep(const QString &text)
{
    const ChatInput::Step step = ChatInput::enterStep(text, hasPermission());
    if (step.send)
        send(step.body);
    return step.remaining;
}

void ChatModel::messageRefused(const QString &body)
{
    qCInfo(lcChat) << "the server refused a chat message; its text goes back to the input";
    m_sendNotice = m_lang->SEND_REFUSED();
    Q_EMIT sendNoticeChanged();
    // The text travels with the signal, because the model keeps no copy of what it sent.
    Q_EMIT messageGivenBack(body);
}

QString ChatModel::givenBack(const QString &input, const QString &refused) const
{
    return ChatInput::givenBack(input, refused);
}

QString ChatModel::sendMsg(const QString &text)
{
    const ChatInput::Step step = ChatInput::sendStep(text, hasPermission());
    if (step.send)
        send(step.body);
    return step.remaining;
}
