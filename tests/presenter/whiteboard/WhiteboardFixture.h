#pragma once

#include "../PresenterFixture.h"
#include "presenter/whiteboard/control/WhiteboardControl.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/page/control/WhiteboardPageControl.h"
#include "presenter/whiteboard/page/model/WhiteboardPageModel.h"

using namespace Qt::StringLiterals;

/// A participant with a blank whiteboard tab 0 as the current tab, the whiteboard's controllers
/// made, and helpers to open an area's object as the server would.
class WhiteboardFixture : public PresenterFixture
{
public:
    explicit WhiteboardFixture(const QString &username = u"teacher"_s, bool host = true, const QString &platform = {},
                               const QVariantMap &extraParams = {})
        : PresenterFixture(username, host, platform, extraParams)
    {
        wbControl = std::make_unique<WhiteboardControl>();
        pageControl = std::make_unique<WhiteboardPageControl>();
        openPresenter();
        report(u"panel_bg#0"_s, u"blank"_s);
        report(u"current_panel#"_s, 0);
        takeWrites();
    }
    ~WhiteboardFixture()
    {
        wbControl.reset();
        pageControl.reset();
    }

    WhiteboardModel *tab(int i = 0) const
    {
        return qobject_cast<WhiteboardModel *>(PresenterModel::getInstance()->getModuleByIndex(i));
    }

    /// Answers the pending registration and gives the newest object an empty first report.
    FakeSharedObject *answerOpen()
    {
        connection->answer(int(connection->calls.size()) - 1);
        FakeSharedObject *o = connection->lastObject();
        o->report({});
        return o;
    }

    /// Opens an area's object at once (no random delay).
    FakeSharedObject *connectNow(BaseModule *area)
    {
        area->connect();
        return answerOpen();
    }

    std::unique_ptr<WhiteboardControl> wbControl;
    std::unique_ptr<WhiteboardPageControl> pageControl;
};
