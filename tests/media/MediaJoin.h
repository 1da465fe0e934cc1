#pragma once
// Joins the demo class of the local class server on a connection of its own, as a media client
// would, for the media tests that need a second participant on the wire.
#include "core/eventmanager/BaseModule.h"
#include "core/model/GlobalModel.h"
#include "core/seams/MediaConnectionProvider.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/net/RtmpNetConnection.h"
#include "media/eventmanager/MediaSharedPropertyManager.h"
#include "support/FakeEventLoader.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariantList>
#include <memory>

namespace mediatest {

inline const QString kSessionName = QStringLiteral("PHY101_1_1402-07-08-10-00");

/// A connection of `username` in the given role to the demo class at `url`, or none when the
/// server does not accept it within 15 s.
inline std::unique_ptr<RtmpNetConnection> join(const QString &url, const QString &username, int role)
{
    auto connection = std::make_unique<RtmpNetConnection>();
    QSignalSpy status(connection.get(), &INetConnection::statusReport);
    const QVariantList args{ConnectionModel::CLIENT_KIND,
                            QVariantMap{{QStringLiteral("username"), username},
                                        {QStringLiteral("firstName"), username},
                                        {QStringLiteral("lastName"), QString()},
                                        {QStringLiteral("role"), double(role)},
                                        {QStringLiteral("status"), 1.0},
                                        {QStringLiteral("gender"), 1.0}},
                            QVariantMap{{QStringLiteral("courseCode"), QStringLiteral("PHY101")}},
                            QString(),
                            kSessionName,
                            false};
    connection->connectTo(url, args);
    if (!status.wait(15000) || status.first().at(0).value<INetConnection::Status>() != INetConnection::Status::Success)
        return nullptr;
    return connection;
}

/// The teacher's client beside the one under test: his own connection and his media area's
/// writer, with which he makes himself the media owner.
struct TeacherOnTheWire
{
    std::unique_ptr<RtmpNetConnection> connection;
    BaseModule area{GlobalModel::getInstance()};
    FakeEventLoader loader;
    MediaSharedPropertyManager writer{&area, QStringLiteral("media"), true, &loader};

    RtmpNetConnection *link() const { return connection.get(); }

    /// Joins at `url`, connects his writer over his own link (the test's `ownLink` serves the
    /// media area again afterwards) and writes him as the owner; false when the server does not
    /// answer in time.
    bool joinAsOwner(const QString &url, RtmpNetConnection *ownLink)
    {
        connection = join(url, QStringLiteral("teacher"), 2);
        if (!connection)
            return false;
        RtmpNetConnection *teacherLink = connection.get();
        MediaConnectionProvider::install([teacherLink] { return teacherLink; });
        writer.connect();
        MediaConnectionProvider::install([ownLink] { return ownLink; });
        if (!QTest::qWaitFor([this] { return loader.connectHandlerCalls > 0; }, 15000))
            return false;
        writer.changeOwner(QStringLiteral("teacher"));
        return true;
    }
};

} // namespace mediatest
