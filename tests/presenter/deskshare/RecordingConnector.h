#pragma once

#include "core/model/GlobalModel.h"
#include "core/vo/User.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "presenter/deskshare/model/IDeskshareConnector.h"

#include <QList>
#include <QStringList>

/// A desk-share connector that records its calls, and, for each stop of publishing, whether the
/// current user still stood among the area's owners at that moment.
class RecordingConnector : public IDeskshareConnector
{
public:
    void publish() override { calls << QStringLiteral("publish"); }
    void view(const QString &name) override { calls << QStringLiteral("view ") + name; }
    void stopPublish() override
    {
        calls << QStringLiteral("stopPublish");
        const User *me = GlobalModel::getInstance()->currentUser();
        ownerAtStop << (me && DeskshareModel::getInstance()->owners().contains(me->username()));
    }
    void stopView() override { calls << QStringLiteral("stopView"); }

    QStringList calls;
    QList<bool> ownerAtStop;
};
