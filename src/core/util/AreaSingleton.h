#pragma once

/// The one instance of an area model, made on first use and kept for the run; tests release it.
/// The model's constructor calls adopt(this) first, so what it builds may already ask for it.
/// Use: `class ChatModel : public BaseModule, public AreaSingleton<ChatModel>` with
/// `friend class AreaSingleton<ChatModel>;` for its private constructor and destructor.
template <class T>
class AreaSingleton
{
public:
    static T *getInstance()
    {
        if (!slot())
            new T; // adopts itself
        return slot();
    }
    static void releaseInstance()
    {
        T *instance = slot();
        slot() = nullptr;
        delete instance;
    }

protected:
    static void adopt(T *instance) { slot() = instance; }

private:
    static T *&slot()
    {
        static T *instance = nullptr;
        return instance;
    }
};
