#pragma once

class Event;

/// One command of a front controller: made for one event, run once, keeps no state.
class ICommand
{
public:
    virtual ~ICommand() = default;
    virtual void execute(Event &event) = 0;
};
