#include "core/util/HashMap.h"

#include "protocol/amf/NumberValue.h"

#include <QMetaType>
#include <QObject>

namespace {

bool isNumber(const QVariant &v)
{
    return ozo::amf::numberValue(v).has_value();
}

QObject *objectIn(const QVariant &v)
{
    if (v.metaType().flags() & QMetaType::PointerToQObject)
        return v.value<QObject *>();
    return nullptr;
}

} // namespace

HashMap::HashMap(bool weakKeys) : m_weakKeys(weakKeys) {}

HashMap::~HashMap()
{
    for (const Slot &slot : std::as_const(m_slots))
        QObject::disconnect(slot.watch);
}

// One text per key identity: the kind keeps a number from matching a text of the same digits,
// and an object is its address (watched, so a destroyed object's address is never reused here).
QString HashMap::identityOf(const QVariant &key)
{
    if (key.metaType().flags() & QMetaType::PointerToQObject)
        return QLatin1String("o:") + QString::number(quintptr(objectIn(key)), 16);
    if (isNumber(key)) {
        double d = key.toDouble();
        if (d == 0)
            d = 0; // -0 and 0 are one key
        return QLatin1String("n:") + QString::number(d, 'g', 17);
    }
    if (key.metaType().id() == QMetaType::QString)
        return QLatin1String("t:") + key.toString();
    if (!key.isValid())
        return QStringLiteral("u:");
    return QLatin1String("x:") + QLatin1String(key.metaType().name()) + QLatin1Char(':') + key.toString();
}

void HashMap::dropSlot(const QString &id)
{
    auto it = m_slots.find(id);
    if (it == m_slots.end())
        return;
    QObject::disconnect(it->watch);
    m_slots.erase(it);
}

void HashMap::put(const QVariant &key, const QVariant &value)
{
    const QString id = identityOf(key);
    auto it = m_slots.find(id);
    if (it != m_slots.end()) {
        it->value = value;
        return;
    }
    Slot slot{key, value, {}};
    if (m_weakKeys) {
        if (QObject *object = objectIn(key))
            slot.watch = QObject::connect(object, &QObject::destroyed, [this, id] { dropSlot(id); });
    }
    m_slots.insert(id, slot);
}

void HashMap::putAll(const QVariantMap &dictionary)
{
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it)
        put(it.key(), it.value());
}

void HashMap::putEntry(const IHashMapEntry &entry)
{
    put(entry.key(), entry.value());
}

void HashMap::remove(const QVariant &key)
{
    dropSlot(identityOf(key));
}

bool HashMap::containsKey(const QVariant &key) const
{
    return m_slots.contains(identityOf(key));
}

bool HashMap::containsValue(const QVariant &value) const
{
    for (const Slot &slot : m_slots) {
        if (slot.value == value)
            return true;
    }
    return false;
}

QVariant HashMap::getKey(const QVariant &value) const
{
    for (const Slot &slot : m_slots) {
        if (slot.value == value)
            return slot.key;
    }
    return {};
}

QVariant HashMap::getValue(const QVariant &key) const
{
    auto it = m_slots.constFind(identityOf(key));
    return it == m_slots.cend() ? QVariant() : it->value;
}

QVariantList HashMap::getKeys() const
{
    QVariantList keys;
    keys.reserve(m_slots.size());
    for (const Slot &slot : m_slots)
        keys.append(slot.key);
    return keys;
}

QVariantList HashMap::getValues() const
{
    QVariantList values;
    values.reserve(m_slots.size());
    for (const Slot &slot : m_slots)
        values.append(slot.value);
    return values;
}

int HashMap::size() const
{
    return int(m_slots.size());
}

bool HashMap::isEmpty() const
{
    return m_slots.isEmpty();
}

void HashMap::reset()
{
    for (Slot &slot : m_slots)
        slot.value = QVariant();
}

void HashMap::resetAllExcept(const QVariant &key)
{
    for (Slot &slot : m_slots) {
        if (!(slot.key == key))
            slot.value = QVariant();
    }
}

void HashMap::clear()
{
    for (const Slot &slot : std::as_const(m_slots))
        QObject::disconnect(slot.watch);
    m_slots.clear();
}

void HashMap::clearAllExcept(const QVariant &key)
{
    for (auto it = m_slots.begin(); it != m_slots.end();) {
        if (it->key == key) {
            ++it;
        } else {
            QObject::disconnect(it->watch);
            it = m_slots.erase(it);
        }
    }
}

QList<HashMapEntry> HashMap::getEntries() const
{
    QList<HashMapEntry> entries;
    entries.reserve(m_slots.size());
    for (const Slot &slot : m_slots)
        entries.append(HashMapEntry(slot.key, slot.value));
    return entries;
}
