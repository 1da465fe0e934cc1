#pragma once

#include "core/framework/Event.h"
#include "core/framework/EventDispatcher.h"
#include "core/util/Scheduler.h"
#include "live/dataaccess/hooks/IPresenterContent.h"
#include "live/progress/model/ContentProgressModel.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <memory>

/// The presenter area as the content files see it, in process: tabs of whiteboards, the keys
/// written into its shared object, and the round trip of a background key (a new whiteboard for
/// the tab, then "panel_changed" on a later turn of the loop, as when the server reports it).
class FakePresenterContent : public IPresenterContent
{
public:
    struct Board
    {
        std::unique_ptr<EventDispatcher> model = std::make_unique<EventDispatcher>();
        QString kind;
        QString file;
        bool notAvailable = false;
        int numOfSlides = -1;
    };

    FakePresenterContent() { setTab(0, QStringLiteral("blank"), QString()); }

    int currentTab = 0;
    /// "panel_bg#0=simple*a.pdf", "file_ready#0=3", in the order written.
    QStringList keys;
    std::map<int, Board> boards;

    void setTab(int tab, const QString &kind, const QString &file)
    {
        Board b;
        b.kind = kind;
        b.file = file;
        boards[tab] = std::move(b);
    }
    EventDispatcher *board(int tab) { return boards.count(tab) ? boards[tab].model.get() : nullptr; }
    Board *boardOf(EventDispatcher *model)
    {
        for (auto &[tab, b] : boards) {
            if (b.model.get() == model)
                return &b;
        }
        return nullptr;
    }

    /// Tabs that are placeholders still waiting for content; a background key fills one.
    QSet<int> placeholders;

    int currentTabIndex() const override { return currentTab; }
    bool isOpenPlaceholder(int tab) const override { return placeholders.contains(tab); }
    EventDispatcher *whiteboardAt(int tab) override { return placeholders.contains(tab) ? nullptr : board(tab); }
    EventDispatcher *presenterEvents() override { return &m_presenter; }
    EventDispatcher *currentWhiteboard() override { return board(currentTab); }
    void changePanelBackground(int tab, const QString &kind, const QString &fileName) override
    {
        keys << QStringLiteral("panel_bg#%1=%2*%3").arg(tab).arg(kind, fileName);
        Scheduler::instance().callLater([this, tab, kind, fileName] {
            setTab(tab, kind, fileName);
            placeholders.remove(tab);
            Event changed(QStringLiteral("panel_changed"));
            m_presenter.dispatchEvent(changed);
        });
    }
    void fileReadyChanged(int tab, double count) override
    {
        keys << QStringLiteral("file_ready#%1=%2").arg(tab).arg(count);
    }
    int whiteboardIndex(EventDispatcher *whiteboard) const override
    {
        for (const auto &[tab, b] : boards) {
            if (b.model.get() == whiteboard)
                return tab;
        }
        return -1;
    }
    void setBackgroundFileNotAvailable(EventDispatcher *whiteboard) override
    {
        if (Board *b = boardOf(whiteboard))
            b->notAvailable = true;
    }
    ContentProgressModel *progressModel(EventDispatcher *whiteboard) const override
    {
        for (const auto &[tab, b] : boards) {
            if (b.model.get() == whiteboard && b.notAvailable)
                return ContentProgressModel::getProgressModelByConvertMode(b.file, b.kind);
        }
        return nullptr;
    }
    void setNumOfSlides(EventDispatcher *whiteboard, int count) override
    {
        if (Board *b = boardOf(whiteboard))
            b->numOfSlides = count;
    }

private:
    EventDispatcher m_presenter;
};
