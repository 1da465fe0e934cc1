#include "presenter/model/PresenterModuleFactory.h"

#include "presenter/PresenterLogging.h"
#include "presenter/presenterlivevideo/model/PresenterLiveVideoModel.h"

#include <QList>
#include <QPointer>

namespace {
struct FactoryState
{
    PresenterModuleFactory::WhiteboardMaker whiteboardMaker;
    PresenterModuleFactory::FullNameLookup fullNames;
    QList<QPointer<PresenterLiveVideoModel>> awaitingCaption;
};
FactoryState &state()
{
    static FactoryState s;
    return s;
}
PresenterModuleFactory *&instanceSlot()
{
    static PresenterModuleFactory *instance = nullptr;
    return instance;
}
} // namespace

PresenterModuleFactory *PresenterModuleFactory::getInstance()
{
    if (!instanceSlot())
        instanceSlot() = new PresenterModuleFactory;
    return instanceSlot();
}

void PresenterModuleFactory::releaseInstance()
{
    delete instanceSlot();
    instanceSlot() = nullptr;
    state().awaitingCaption.clear();
}

void PresenterModuleFactory::installWhiteboardMaker(WhiteboardMaker maker)
{
    state().whiteboardMaker = std::move(maker);
}

void PresenterModuleFactory::installFullNameLookup(FullNameLookup lookup)
{
    state().fullNames = std::move(lookup);
}

QString PresenterModuleFactory::fullNameOf(const QString &username)
{
    return state().fullNames ? state().fullNames(username) : QString();
}

PresenterModule *PresenterModuleFactory::createNewModule(const QString &type, const QString &filename, int index,
                                                         bool closed)
{
    if (type == QLatin1String("blank") || type == QLatin1String("simple") || type == QLatin1String("animated")) {
        if (!state().whiteboardMaker) {
            qCWarning(lcPresenter) << "no whiteboard tabs in this program; tab" << index << "stays empty";
            return nullptr;
        }
        return state().whiteboardMaker(type, filename, index, closed);
    }
    if (type == PresenterLiveVideoModel::LIVE_VIDEO) {
        auto *tab = new PresenterLiveVideoModel(index, closed);
        tab->setOwner(filename);
        captionLiveVideo(tab, filename);
        return tab;
    }
    return nullptr;
}

void PresenterModuleFactory::captionLiveVideo(PresenterModule *tab, const QString &username)
{
    const QString fullName = state().fullNames ? state().fullNames(username) : QString();
    if (!fullName.isEmpty()) {
        tab->setCaption(fullName);
        return;
    }
    if (auto *live = qobject_cast<PresenterLiveVideoModel *>(tab))
        state().awaitingCaption.append(live);
}

void PresenterModuleFactory::attendanceChanged()
{
    const QList<QPointer<PresenterLiveVideoModel>> waiting = std::exchange(state().awaitingCaption, {});
    for (const QPointer<PresenterLiveVideoModel> &tab : waiting) {
        if (tab)
            captionLiveVideo(tab, tab->owner());
    }
}
