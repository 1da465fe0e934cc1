#pragma once

#include "core/util/AreaSingleton.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class PresenterModule;
class PresenterLiveVideoModel;

/// Turns a tab's content kind into a tab object. Whiteboard tabs belong to the whiteboard library
/// above this one, which installs their maker at start-up (the maker and the name lookup are hooks,
/// kept apart from the instance: releasing the factory leaves them, Singletons::releaseAll() resets them).
class PresenterModuleFactory : public AreaSingleton<PresenterModuleFactory>
{
    friend class AreaSingleton<PresenterModuleFactory>;

public:
    /// Makes a whiteboard tab of kind ("blank", "simple", "animated") for filename at index.
    using WhiteboardMaker =
        std::function<PresenterModule *(const QString &type, const QString &filename, int index, bool closed)>;
    /// A participant's full name, or an empty text while the attendee list does not know him.
    using FullNameLookup = std::function<QString(const QString &username)>;

    static void installWhiteboardMaker(WhiteboardMaker maker);
    static void installFullNameLookup(FullNameLookup lookup);
    /// The participant's full name through the installed lookup; empty without one.
    static QString fullNameOf(const QString &username);

    /// The new tab, registered at index, or none for a kind without a tab.
    PresenterModule *createNewModule(const QString &type, const QString &filename, int index, bool closed);

    /// The attendee list changed: live-camera tabs still waiting for their caption look again.
    void attendanceChanged();

private:
    PresenterModuleFactory() { adopt(this); }
    ~PresenterModuleFactory() = default;
    void captionLiveVideo(PresenterModule *tab, const QString &username);

    /// Live-camera tabs made before the attendee list knew their owner's name.
    QList<QPointer<PresenterLiveVideoModel>> m_awaitingCaption;
};
