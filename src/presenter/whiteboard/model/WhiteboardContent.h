/*
 * Declares the bridge that lets the content code work with presenter tabs through
 * IPresenterContent, without knowing WhiteboardModel. It has no fields, so one shared instance
 * serves all tabs; callers name a tab by its index or by the dispatcher they got from here.
 */
#pragma once

#include "live/dataaccess/hooks/IPresenterContent.h"

/// The presenter area and its whiteboard tabs as the content files reach them; installed by
/// WhiteboardModel::install().
class WhiteboardContent : public IPresenterContent
{
public:
    int currentTabIndex() const override;
    EventDispatcher *presenterEvents() override;
    EventDispatcher *currentWhiteboard() override;
    bool isOpenPlaceholder(int tabIndex) const override;
    EventDispatcher *whiteboardAt(int tabIndex) override;
    void changePanelBackground(int tabIndex, const QString &kind, const QString &fileName) override;
    void fileReadyChanged(int tabIndex, double count) override;
    int whiteboardIndex(EventDispatcher *whiteboard) const override;
    void setBackgroundFileNotAvailable(EventDispatcher *whiteboard) override;
    ContentProgressModel *progressModel(EventDispatcher *whiteboard) const override;
    void setNumOfSlides(EventDispatcher *whiteboard, int count) override;
};
