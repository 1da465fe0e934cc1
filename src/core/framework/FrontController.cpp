#include "core/framework/FrontController.h"

#include "core/CoreLogging.h"
#include "core/framework/CommandDispatcher.h"
#include "core/framework/Event.h"

FrontController::FrontController(QObject *parent) : QObject(parent) {}

FrontController::~FrontController()
{
    const auto types = m_commands.keys();
    for (const QString &type : types)
        removeCommand(type);
}

void FrontController::addCommand(const QString &type, Factory factory)
{
    removeCommand(type);
    Mapping m;
    m.factory = std::move(factory);
    m.listenerId = CommandDispatcher::getInstance()->addEventListener(
        type,
        [this, type](Event &event) {
            const auto it = m_commands.constFind(type);
            if (it == m_commands.constEnd())
                return;
            std::unique_ptr<ICommand> command = it->factory();
            if (!command) {
                qCWarning(lcFrontController) << "no command made for" << type;
                return;
            }
            command->execute(event);
        },
        this);
    m_commands.insert(type, std::move(m));
}

void FrontController::removeCommand(const QString &type)
{
    const auto it = m_commands.find(type);
    if (it == m_commands.end())
        return;
    CommandDispatcher::getInstance()->removeEventListener(it->listenerId);
    m_commands.erase(it);
}
