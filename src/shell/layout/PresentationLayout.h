#pragma once

#include "core/util/AreaSingleton.h"
#include "shell/layout/BaseLayout.h"

class MediaFrame;

/// The teaching arrangement ("presentation_layout"), the first of the web and desktop editions:
/// a side column with the media owner's panel, the note, the attendee list and the chat beside
/// the presenter area. The only layout that gives the media owner a panel of his own.
class PresentationLayout : public BaseLayout, public AreaSingleton<PresentationLayout>
{
public:
    /// The one instance, bound to the root view of the first call.
    static PresentationLayout *getInstance(BaseModuleViewer *rootView) { return makeInstance(rootView); }
    using AreaSingleton::releaseInstance;

    QQuickItem *organize() override;
    bool hasMediaOwnerPanel() const override { return true; }
    bool publishersInAttendanceList() const override { return true; }
    int index() const override { return 0; }
    QString name() const override;

    /// The media owner's frame while it stands in the media-and-note column on screen, else none.
    MediaFrame *mediaFrame() const;

private:
    friend class AreaSingleton<PresentationLayout>;
    using BaseLayout::BaseLayout;

    /// Puts the media owner's block at the top of the media-and-note column, or takes it out,
    /// as the media owner and his place in the presenter area say.
    void showMediaOwnerBlock();
    QQuickItem *mediaNoteColumn() const;
    void removeMediaFrame();

    QPointer<MediaFrame> m_mediaFrame;
};
