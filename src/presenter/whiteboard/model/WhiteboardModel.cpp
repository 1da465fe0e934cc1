#include "presenter/whiteboard/model/WhiteboardModel.h"

#include "presenter/lang/IPresenterLanguage.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/model/PresenterModuleFactory.h"
#include "presenter/pointer/event/SharePointerEnabledEvent.h"

void WhiteboardModel::install()
{
    PresenterModuleFactory::installWhiteboardMaker(
        [](const QString &type, const QString &filename, int index, bool closed) -> PresenterModule * {
            auto *tab = new WhiteboardModel(index, closed);
            tab->setBackgroundContent(filename, type);
            return tab;
        });
}

WhiteboardModel::WhiteboardModel(int index, bool closed) : PresenterModule(index, closed)
{
    // The first tool is set without a word to the pointer: a tab made on a holder's client must
    // not switch everyone's pointer off.
    setState(WHITEBOARD_STATE);
}

void WhiteboardModel::setBackgroundContent(const QString &filename, const QString &type)
{
    m_backgroundType = type;
    m_backgroundFile = filename;
    PresenterModel *presenter = PresenterModel::getInstance();
    setCaption(type == BLANK_BACKGROUND ? presenter->mLang()->WHITEBOARD() : filename);
    if (type != BLANK_BACKGROUND && presenter->hasFileReady(index())) {
        applyFileReady(presenter->fileReady(index()));
        return;
    }
    Q_EMIT backgroundChanged();
}

void WhiteboardModel::applyFileReady(int pages)
{
    m_backgroundStatus = pages > 0 ? BACKGROUND_FILE_AVAILABLE : BACKGROUND_FILE_NOT_AVAILABLE;
    if (m_backgroundType == SIMPLE_SLIDE_BACKGROUND)
        m_numOfSlides = pages;
    Q_EMIT backgroundChanged();
}

void WhiteboardModel::setTool(int tool)
{
    const int previous = m_tool;
    m_tool = tool;
    if (tool == POINTER)
        SharePointerEnabledEvent(true).dispatch();
    else if (previous == POINTER)
        SharePointerEnabledEvent(false).dispatch();
    if (previous != tool)
        Q_EMIT toolChanged();
}
