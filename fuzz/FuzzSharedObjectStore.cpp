// The class server's shared-object store with its slot rules, driven by several members of one
// class session: each step opens an object, sends a shared-object message for it, writes as the
// server, leaves, or ends the session's transient objects. Nothing may crash, every object's
// counted bytes must equal the sum over its slots after every step, its slot order must list
// exactly its slots, and what it delivers must go to members and be writable.
#include "FuzzSteps.h"

#include "server/rtmp/SharedObjectClient.h"
#include "server/storage/SharedObjectStore.h"

#include "protocol/amf/Amf0.h"
#include "protocol/rtmp/SharedObjectMessage.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

using namespace ozo::server;
using ozo::rtmp::SharedObjectMessage;

namespace {

const QString kSession = QStringLiteral("s1");

// Objects of the class session (and one of another session, which the server never lets through).
const QStringList &areas()
{
    static const QStringList list{
        QStringLiteral("global"),
        QStringLiteral("attendance"),
        QStringLiteral("media"),
        QStringLiteral("chat"),
        QStringLiteral("note"),
        QStringLiteral("presenter"),
        QStringLiteral("pointer"),
        QStringLiteral("deskshare"),
        QStringLiteral("whiteboard_1"),
        QStringLiteral("whiteboard_page_1_1"),
        QStringLiteral("whiteboard_page_1_2"),
        QStringLiteral("convertprogress_5310_simple"),
    };
    return list;
}

SharedObjectClient member(quint8 which)
{
    static const SharedObjectClient members[] = {
        {1, QStringLiteral("teacher"), true},
        {2, QStringLiteral("student1"), false},
        {3, QStringLiteral("student2"), false},
        {4, QStringLiteral("admin"), false},
    };
    return members[which % 4];
}

using Steps = FuzzSteps;

void checkCounts(const SharedObjectStore &store)
{
    for (const StoredSharedObject *object : store.objects()) {
        qint64 bytes = 0;
        for (auto it = object->values.cbegin(); it != object->values.cend(); ++it)
            bytes += SharedObjectStore::encodedSize(it.value()) + it.key().size();
        if (bytes != object->valueBytes)
            std::abort();
        const QStringList keys = object->keys();
        if (keys.size() != object->slotCount() || object->slotCount() > SharedObjectStore::kMaxSlotsPerObject)
            std::abort();
        for (const QString &key : keys) {
            if (!object->has(key))
                std::abort();
        }
        if (!object->members.isEmpty() && object->session != kSession)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SharedObjectStore store;
    store.setDeliver([](SharedObjectStore::MemberId to, const SharedObjectMessage &message) {
        if (to < 1 || to > 4 || message.encode().isEmpty())
            std::abort();
    });
    Steps steps(data, size);
    int count = 0;
    while (!steps.atEnd() && ++count <= 64) {
        const quint8 op = steps.byte();
        const SharedObjectClient from = member(steps.byte());
        const QString name = kSession + QLatin1Char('_') + areas().at(steps.byte() % areas().size());
        switch ((op & 0x7f) % 6) {
        case 0:
        case 1: {
            // As the server passes a member's message on: only for an object of its own session.
            std::optional<SharedObjectMessage> message = SharedObjectMessage::decode(steps.bytes());
            if (!message)
                break;
            message->name = name;
            store.handle(kSession, from, *message);
            break;
        }
        case 2:
            store.ensure(kSession, name, op & 0x80);
            break;
        case 3: {
            QVariantList values;
            ozo::amf::decodeAmf0(steps.bytes(), &values);
            const QString key = values.value(0).toString();
            if (!key.isEmpty())
                store.serverWrite(kSession, name, key, values.value(1));
            break;
        }
        case 4:
            store.leaveAll(from.memberId);
            break;
        case 5:
            store.dropTransient(kSession);
            break;
        }
        checkCounts(store);
        store.isHost(kSession, from.username);
        store.isPresenterOwner(kSession, from.username);
    }
    return 0;
}
