#pragma once

#include <QString>
#include <QtGlobal>

namespace ozo::server {

/// Who speaks to the shared-object store: a member connection of a class session, or the server itself.
struct SharedObjectClient
{
    using MemberId = quint64;

    MemberId memberId = 0; ///< 0: the server
    QString username;
    bool sessionTeacher = false; ///< a teacher of the object's class session, by the seed

    bool isServer() const { return memberId == 0; }
    static SharedObjectClient server() { return {}; }
};

} // namespace ozo::server
