#pragma once

#include <utility>

/// A process-wide slot that a higher layer or a test fills: a hook, an installed service, a
/// test's override, the view shown last. Each slot joins the hook registry when it is made, and
/// HookSlot::resetAll() (which Singletons::releaseAll() calls) puts every one back to the value it
/// was made with, so that test functions do not see each other's hooks.
/// Use: `static HookSlot<Maker> slot; return slot.value();` in the accessor of the slot.
class HookSlotBase
{
public:
    HookSlotBase(const HookSlotBase &) = delete;
    HookSlotBase &operator=(const HookSlotBase &) = delete;

    /// Puts every slot back to its first value, newest slot first.
    static void resetAll();
    /// How many slots are made now.
    static int count();

protected:
    HookSlotBase();
    virtual ~HookSlotBase();

private:
    virtual void reset() = 0;
};

template <class T> class HookSlot final : public HookSlotBase
{
public:
    HookSlot() : HookSlot(T{}) {}
    explicit HookSlot(T initial) : m_initial(initial), m_value(std::move(initial)) {}

    T &value() { return m_value; }
    const T &value() const { return m_value; }

private:
    void reset() override { m_value = m_initial; }

    const T m_initial;
    T m_value;
};
