#pragma once

#include "core/util/Singletons.h"

#include <utility>

/// The one instance of a class, made on first use and kept for the run; tests release it, alone
/// with releaseInstance() or with every other one through Singletons::releaseAll().
/// The class's constructor calls adopt(this) first, so what it builds may already ask for it;
/// what it needs itself it asks for before (in its initialiser list), so that it is released after.
/// Use: `class ChatModel : public BaseModule, public AreaSingleton<ChatModel>` with
/// `friend class AreaSingleton<ChatModel>;` for its private constructor and destructor.
/// A class made in two steps declares a private `static void onCreated(T *)`, called once the
/// constructor has returned; a class whose constructor takes arguments gives its own getInstance
/// that calls makeInstance(args...).
template <class T> class AreaSingleton
{
public:
    static T *getInstance() { return makeInstance(); }
    static void releaseInstance()
    {
        T *instance = slot();
        if (!instance)
            return;
        Singletons::forget(&AreaSingleton::releaseInstance);
        slot() = nullptr;
        delete instance;
    }
    /// The instance if one is made, without making it.
    static T *existingInstance() { return slot(); }

protected:
    static void adopt(T *instance)
    {
        slot() = instance;
        Singletons::track(&AreaSingleton::releaseInstance);
    }
    template <class... Args> static T *makeInstance(Args &&...args)
    {
        if (!slot()) {
            T *instance = new T(std::forward<Args>(args)...); // adopts itself, or is adopted below
            if (!slot())
                adopt(instance);
            T::onCreated(instance);
        }
        return slot();
    }
    static void onCreated(T *) {}

private:
    static T *&slot()
    {
        static T *instance = nullptr;
        return instance;
    }
};
