// Feeds arbitrary bytes to the local class server's seed loader: it must end without a crash, and a
// seed it takes must hold what the servers rely on (user names fit for keys, sessions whose members
// are users).
#include "server/storage/Seed.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    const auto seed =
        ozo::server::Seed::fromJson(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &error);
    if (!seed)
        return 0;
    for (const auto &u : seed->users()) {
        if (!ozo::server::Seed::isValidUsername(u.username))
            std::abort();
    }
    for (const auto &s : seed->classSessions()) {
        for (const QString &member : s.teachers + s.students) {
            if (!seed->findUser(member))
                std::abort();
        }
        if (seed->findSession(s.name()) == nullptr || seed->findSessionById(s.id) == nullptr)
            std::abort();
    }
    return 0;
}
