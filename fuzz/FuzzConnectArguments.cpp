// A class connect as the server receives it: the input is AMF0, the command object and then the
// connect's arguments. Nothing may crash, and an accepted connect must name a user of the seed, a
// running session he belongs to, and sit unseen only as an administrator.
#include "server/common/ServerOptions.h"
#include "server/rtmp/ClassServer.h"
#include "server/storage/Seed.h"

#include "protocol/amf/Amf0.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace ozo::server;

namespace {

ClassServer &server()
{
    static ClassServer *s = [] {
        QString error;
        std::optional<Seed> seed = Seed::load(ServerOptions::defaultSeedFile(), &error);
        if (!seed)
            std::abort();
        ServerOptions options;
        auto *made = new ClassServer(options, *seed);
        // One token per user: "token-" and the name.
        made->setLoginCheck([](const QByteArray &token) {
            return token.startsWith("token-") ? QString::fromLatin1(token.mid(6)) : QString();
        });
        return made;
    }();
    return *s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    ozo::amf::DecodeLimits limits;
    limits.maxExpandedBytes = 1024 * 1024;
    ozo::amf::Amf0Reader reader(input, limits);
    QVariantList values = reader.readAll();
    if (reader.hasError() || values.isEmpty())
        return 0;
    const QVariantMap commandObject = values.takeFirst().toMap();
    ClassServer &s = server();
    const ConnectDecision d = s.admit(commandObject, values);
    if (d.outcome == ConnectDecision::Outcome::Accept) {
        const SeedUser *user = s.seed().findUser(d.user.username);
        const SeedClassSession *session = s.seed().findSession(d.session);
        if (!user || !session || !session->isRunning() ||
            (!session->isMember(user->username) && !user->isAdministrator()))
            std::abort();
        if (d.invisible && !user->isAdministrator())
            std::abort();
        if (d.sessionTeacher != session->isTeacher(user->username))
            std::abort();
        if (values.value(3).toString() != QStringLiteral("token-") + user->username)
            std::abort();
    }
    for (const QVariant &v : std::as_const(values))
        s.isClassCall(v.toString());
    return 0;
}
