#pragma once

#include <QList>
#include <QString>

class ContentProgressModel;
class EventDispatcher;

/// The presenter area as the content files reach it. The presenter area sits above server access,
/// so it installs its side when it is created (ContentHooks::setPresenter). A whiteboard tab is
/// handed over as its model, an EventDispatcher on which "content_size_changed" is raised.
class IPresenterContent
{
public:
    virtual ~IPresenterContent() = default;

    /// The current tab's index, -1 when there is none.
    virtual int currentTabIndex() const = 0;
    /// Where "panel_changed" is raised (the presenter area model).
    virtual EventDispatcher *presenterEvents() = 0;
    /// The current tab's whiteboard, none when the current tab is not a whiteboard.
    virtual EventDispatcher *currentWhiteboard() = 0;
    /// Writes the tab's background key "panel_bg#<tab>" = kind "*" file.
    virtual void changePanelBackground(int tabIndex, const QString &kind, const QString &fileName) = 0;
    /// Writes the tab's readiness key "file_ready#<tab>" = count.
    virtual void fileReadyChanged(int tabIndex, double count) = 0;

    /// Whether the tab is a placeholder that is still open, waiting for its content.
    virtual bool isOpenPlaceholder(int tabIndex) const { return tabIndex == currentTabIndex(); }
    /// The tab's whiteboard, none when the tab is no whiteboard.
    virtual EventDispatcher *whiteboardAt(int tabIndex)
    {
        return tabIndex == currentTabIndex() ? currentWhiteboard() : nullptr;
    }

    /// A whiteboard's tab index.
    virtual int whiteboardIndex(EventDispatcher *whiteboard) const = 0;
    /// Sets the whiteboard's backgroundStatus to "background_file_not_available", which attaches
    /// it to its background's progress model.
    virtual void setBackgroundFileNotAvailable(EventDispatcher *whiteboard) = 0;
    /// The whiteboard's progress model, none until its background was first not available.
    virtual ContentProgressModel *progressModel(EventDispatcher *whiteboard) const = 0;
    virtual void setNumOfSlides(EventDispatcher *whiteboard, int count) = 0;
};
