#pragma once

#include "core/framework/ICommand.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

/// Maps command-event type strings to command classes; each dispatched event of a mapped type
/// runs a new command of its class. Area controllers fill the table in their constructor.
class FrontController : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<ICommand>()>;

    explicit FrontController(QObject *parent = nullptr);
    ~FrontController() override;

    void addCommand(const QString &type, Factory factory);
    template <typename T> void addCommand(const QString &type)
    {
        addCommand(type, [] { return std::unique_ptr<ICommand>(new T); });
    }
    void removeCommand(const QString &type);
    bool hasCommand(const QString &type) const { return m_commands.contains(type); }
    QStringList commandTypes() const { return m_commands.keys(); }

private:
    struct Mapping
    {
        Factory factory;
        int listenerId = 0;
    };
    QHash<QString, Mapping> m_commands;
};
