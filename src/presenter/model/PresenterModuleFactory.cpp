#include "presenter/model/PresenterModuleFactory.h"

#include "core/util/HookSlot.h"
#include "presenter/PresenterLogging.h"
#include "presenter/presenterlivevideo/model/PresenterLiveVideoModel.h"

namespace {
struct FactoryHooks
{
    PresenterModuleFactory::WhiteboardMaker whiteboardMaker;
    PresenterModuleFactory::FullNameLookup fullNames;
};
FactoryHooks &state()
{
    static HookSlot<FactoryHooks> hooks;
    return hooks.value();
}
} // namespace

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
        m_awaitingCaption.append(live);
}

void PresenterModuleFactory::attendanceChanged()
{
    const QList<QPointer<PresenterLiveVideoModel>> waiting = std::exchange(m_awaitingCaption, {});
    for (const QPointer<PresenterLiveVideoModel> &tab : waiting) {
        if (tab)
            captionLiveVideo(tab, tab->owner());
    }
}
