#pragma once

#include "core/eventmanager/OzoEvent.h"
#include "presenter/PresenterFixture.h"
#include "presenter/deskshare/RecordingConnector.h"
#include "presenter/deskshare/control/DeskshareControl.h"
#include "presenter/deskshare/eventmanager/DeskshareEventLoader.h"
#include "presenter/deskshare/model/DeskshareModel.h"

/// One participant of a live class with the desk-share area open on a fake media server, its
/// controller made, a recording connector installed and the web notice counted.
class DeskshareFixture : public PresenterFixture
{
public:
    explicit DeskshareFixture(const QString &username = QStringLiteral("teacher"), bool host = true,
                              const QString &platform = QStringLiteral("desktop"))
        : PresenterFixture(username, host, platform)
    {
        control = std::make_unique<DeskshareControl>();
        DeskshareModel::installWebNoticeOpener([this] { ++notices; });
        model = DeskshareModel::getInstance();
        auto recording = std::make_unique<RecordingConnector>();
        connector = recording.get();
        model->setDeskshareConnector(std::move(recording));
        object = openDeskshare();
    }

    /// Answers the desk-share object's registration and gives it an empty first report; other
    /// areas the views start (the presenter) stay waiting.
    FakeSharedObject *openDeskshare()
    {
        scheduler->advance(1000);
        const auto isDeskshare = [](const QString &name) { return name.endsWith(QStringLiteral("_deskshare")); };
        for (int i = 0; i < connection->calls.size(); ++i) {
            for (const QVariant &arg : connection->calls.at(i).args) {
                if (isDeskshare(arg.toString())) {
                    connection->answer(i);
                    break;
                }
            }
        }
        for (const auto &o : std::as_const(connection->objects)) {
            if (o && isDeskshare(o->name())) {
                o->report({});
                return o;
            }
        }
        return nullptr;
    }

    ~DeskshareFixture()
    {
        DeskshareModel::installWebNoticeOpener({});
        control.reset();
    }

    /// Another member's write of a desk-share key, reported to this participant.
    void reportKey(const QString &slot, const QVariant &value) { report(slot, value, object); }

    std::unique_ptr<DeskshareControl> control;
    DeskshareModel *model = nullptr;
    RecordingConnector *connector = nullptr;
    FakeSharedObject *object = nullptr;
    int notices = 0;
};
