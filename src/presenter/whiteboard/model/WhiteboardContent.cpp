/*
 * Answers the content code's questions about the presenter area and passes its changes on. Each
 * call looks up the PresenterModel singleton or casts the dispatcher it was given, so nothing is
 * cached and no answer outlives a tab change. Whiteboards travel as plain EventDispatcher pointers
 * and are cast back here; a null pointer or another kind of object gives null, -1 or no action.
 */
#include "presenter/whiteboard/model/WhiteboardContent.h"

#include "live/progress/model/ContentProgressModel.h"
#include "presenter/eventmanager/PresenterSharedPropertyManager.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"

int WhiteboardContent::currentTabIndex() const
{
    return PresenterModel::getInstance()->currentTabIndex();
}

EventDispatcher *WhiteboardContent::presenterEvents()
{
    return PresenterModel::getInstance();
}

EventDispatcher *WhiteboardContent::currentWhiteboard()
{
    // Null when the presenter's module is not a whiteboard, so callers must check the result.
    return qobject_cast<WhiteboardModel *>(PresenterModel::getInstance()->getPresenterModule());
}

bool WhiteboardContent::isOpenPlaceholder(int tabIndex) const
{
    return PresenterModel::getInstance()->isOpenPlaceholder(tabIndex);
}

EventDispatcher *WhiteboardContent::whiteboardAt(int tabIndex)
{
    PresenterModel *presenter = PresenterModel::getInstance();
    // A closed tab counts as having no whiteboard, even if its module could still be looked up.
    return presenter->isTabClosed(tabIndex) ? nullptr
                                            : qobject_cast<WhiteboardModel *>(presenter->getModuleByIndex(tabIndex));
}

void WhiteboardContent::changePanelBackground(int tabIndex, const QString &kind, const QString &fileName)
{
    PresenterModel *presenter = PresenterModel::getInstance();
    // Without permission, or before the property manager exists, the request is dropped silently.
    // The last argument tells whether a file is named: it is false for an empty fileName.
    if (presenter->hasPermission() && presenter->mSharedPropertyManager())
        presenter->mSharedPropertyManager()->changePanelBackground(tabIndex, kind, fileName, !fileName.isEmpty());
}

void WhiteboardContent::fileReadyChanged(int tabIndex, double count)
{
    PresenterModel *presenter = PresenterModel::getInstance();
    // Only holders write the presenter area; the others take the count for themselves.
    if (presenter->hasPermission() && presenter->mSharedPropertyManager()) {
        // The cast drops any fraction, so 12.7 pages are written as 12.
        presenter->mSharedPropertyManager()->fileReadyChanged(tabIndex, int(count));
        return;
    }
    // The count is stored before the tab is told, so it is kept even when no module exists at this
    // index yet; a whiteboard made later reads it in its constructor.
    presenter->setFileReady(tabIndex, int(count));
    if (PresenterModule *tab = presenter->getModuleByIndex(tabIndex))
        tab->applyFileReady(int(count));
}

int WhiteboardContent::whiteboardIndex(EventDispatcher *whiteboard) const
{
    auto *tab = qobject_cast<WhiteboardModel *>(whiteboard);
    return tab ? tab->index() : -1;
}

void WhiteboardContent::setBackgroundFileNotAvailable(EventDispatcher *whiteboard)
{
    if (auto *tab = qobject_cast<WhiteboardModel *>(whiteboard))
        tab->setBackgroundStatus(WhiteboardModel::BACKGROUND_FILE_NOT_AVAILABLE);
}

ContentProgressModel *WhiteboardContent::progressModel(EventDispatcher *whiteboard) const
{
    auto *tab = qobject_cast<WhiteboardModel *>(whiteboard);
    // The second cast is needed because a replaced progress maker may return some other
    // dispatcher; that gives null too.
    return tab ? qobject_cast<ContentProgressModel *>(tab->progressModel()) : nullptr;
}

void WhiteboardContent::setNumOfSlides(EventDispatcher *whiteboard, int count)
{
    if (auto *tab = qobject_cast<WhiteboardModel *>(whiteboard))
        tab->setNumOfSlides(count);
}
