#pragma once

#include "core/seams/ILayoutManager.h"

#include <QPointer>
#include <QQuickItem>

class BaseModuleViewer;
class ViewSlot;

/// What the layouts of the web and desktop editions share: the root view they arrange, emptying
/// it, building a new tree of containers for every arrangement, moving views into the tree's
/// places, and the stage's display state.
class BaseLayout : public ILayoutManager
{
public:
    ~BaseLayout() override;

    BaseModuleViewer *rootView() const;
    /// The tree of containers of the arrangement on screen, or none.
    QQuickItem *tree() const { return m_tree; }
    /// This layout's arrangement is the one in the root view.
    bool onScreen() const;

protected:
    explicit BaseLayout(BaseModuleViewer *rootView);

    /// Takes every earlier arrangement out of the root view. Its containers go; the views they
    /// held stay alive with their models until a new tree takes them.
    void emptyRootView();
    /// Makes a new tree of containers from a QML file of the shell's module and adds it to the
    /// root view as the arrangement on screen.
    QQuickItem *buildTree(const QString &qmlFile);
    /// The named place of the tree.
    ViewSlot *slot(const char *name) const;
    /// Moves a view into the named place of the tree.
    void place(const char *slotName, QQuickItem *view) const;
    /// A new view that the layout makes itself (the publishers strip), owned by the place it is put in.
    void placeNew(const char *slotName, const QString &qmlUrl) const;
    /// True in a live class: the bar of the session goes at the top. False in playback.
    static bool isLive();
    /// In playback: puts the playback bar into the tree's place for it. The run has one bar, made
    /// on first use and moved from arrangement to arrangement, so a re-arrangement (every step
    /// backwards re-arranges) neither adds a bar nor ends a drag of its slider.
    void placePlaybackBar() const;

public:
    /// The playback bar of the run, or none before the first arrangement in playback.
    static QQuickItem *playbackBar();

protected:
    /// Lays the new tree out at once instead of on the next frame.
    void validateNow() const;
    void setStageNormal() const;
    void setStageFullScreen() const;

private:
    /// Rows run right to left while the Persian tables are shown.
    static void followLayoutDirection(QQuickItem *tree);

    QPointer<BaseModuleViewer> m_rootView;
    QPointer<QQuickItem> m_tree;
};
