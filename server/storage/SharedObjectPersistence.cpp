#include "server/storage/SharedObjectPersistence.h"

#include "protocol/amf/BigEndian.h"
#include "server/common/ServerLogging.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

namespace ozo::server {

using rtmp::SharedObjectEvent;
using rtmp::SharedObjectMessage;

namespace {
const QByteArray kMagic = QByteArrayLiteral("QSO1");
}

SharedObjectPersistence::SharedObjectPersistence(const QString &folder, SharedObjectStore *store, QObject *parent)
    : QObject(parent), m_folder(folder), m_store(store)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kSaveDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &SharedObjectPersistence::saveNow);
}

QString SharedObjectPersistence::fileNameOf(const QString &objectName)
{
    const QByteArray encoded = QUrl::toPercentEncoding(objectName, QByteArrayLiteral("-_."));
    // File names end at 255 bytes; a long object name goes by its digest instead.
    if (encoded.size() > kMaxReadableNameBytes)
        return QStringLiteral("h-") +
               QString::fromLatin1(QCryptographicHash::hash(objectName.toUtf8(), QCryptographicHash::Sha256).toHex()) +
               QStringLiteral(".so");
    return QString::fromLatin1(encoded) + QStringLiteral(".so");
}

QByteArray SharedObjectPersistence::encode(const StoredSharedObject &object)
{
    SharedObjectMessage m;
    m.name = object.name;
    m.version = object.version;
    m.persistent = true;
    const QStringList keys = object.keys();
    for (const QString &key : keys)
        m.events.append(SharedObjectEvent::change(SharedObjectEvent::Change, key, object.values.value(key)));
    const QByteArray body = m.encode();
    const QByteArray session = object.session.toUtf8();
    if (body.isEmpty() || session.size() > 0xFFFF)
        return {};
    QByteArray out = kMagic;
    wire::appendU16(out, quint32(session.size()));
    out.append(session);
    out.append(body);
    return out;
}

std::optional<StoredSharedObject> SharedObjectPersistence::decode(const QByteArray &bytes)
{
    if (bytes.size() < kMagic.size() + 2 || !bytes.startsWith(kMagic))
        return std::nullopt;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype sessionBytes = wire::readU16(p + kMagic.size());
    const qsizetype at = kMagic.size() + 2;
    if (bytes.size() - at < sessionBytes)
        return std::nullopt;
    const QString session = QString::fromUtf8(bytes.constData() + at, sessionBytes);
    const auto m = SharedObjectMessage::decode(bytes.mid(at + sessionBytes));
    if (!m || session.isEmpty() || !m->name.startsWith(session + QLatin1Char('_')))
        return std::nullopt;
    StoredSharedObject object;
    object.name = m->name;
    object.session = session;
    object.persistent = true;
    object.version = m->version;
    for (const SharedObjectEvent &e : m->events) {
        if (e.type != SharedObjectEvent::Change || e.key.isEmpty())
            return std::nullopt;
        object.set(e.key, e.value);
    }
    return object;
}

int SharedObjectPersistence::loadAll()
{
    QDir dir(m_folder);
    int loaded = 0;
    const QStringList files = dir.entryList({QStringLiteral("*.so")}, QDir::Files);
    for (const QString &fileName : files) {
        QFile file(dir.filePath(fileName));
        if (file.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly)) {
            qCWarning(lcServerSo) << "skipping stored object" << fileName << "(too large or unreadable)";
            continue;
        }
        const auto object = decode(file.read(kMaxFileBytes));
        if (!object || fileNameOf(object->name) != fileName) {
            qCWarning(lcServerSo) << "skipping damaged stored object" << fileName;
            continue;
        }
        m_store->restore(*object);
        ++loaded;
    }
    qCInfo(lcServerSo) << "restored" << loaded << "persistent shared objects from" << m_folder;
    return loaded;
}

void SharedObjectPersistence::markChanged(const QString &objectName)
{
    m_dirty.insert(objectName);
    if (!m_timer.isActive())
        m_timer.start();
}

void SharedObjectPersistence::saveNow()
{
    m_timer.stop();
    if (m_dirty.isEmpty())
        return;
    if (!QDir().mkpath(m_folder)) {
        qCWarning(lcServerSo) << "cannot make" << m_folder;
        return;
    }
    const QSet<QString> names = std::exchange(m_dirty, {});
    for (const QString &name : names) {
        const StoredSharedObject *object = m_store->find(name);
        if (!object || !object->persistent)
            continue;
        const QByteArray bytes = encode(*object);
        QSaveFile file(QDir(m_folder).filePath(fileNameOf(name)));
        if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            qCWarning(lcServerSo) << "could not save" << name;
    }
}

} // namespace ozo::server
