#include "protocol/amf/ClassRegistry.h"

namespace ozo::amf {

ClassRegistry::ClassRegistry()
{
    // By name too, so queued connections and QMetaType::fromName know the value types.
    qRegisterMetaType<Undefined>();
    qRegisterMetaType<EcmaArray>();
    qRegisterMetaType<TypedObject>();
}

ClassRegistry &ClassRegistry::instance()
{
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::add(const Entry &entry)
{
    const auto old = m_byAlias.constFind(entry.alias);
    if (old != m_byAlias.constEnd() && old->metaTypeId != 0 && m_byType.value(old->metaTypeId) == entry.alias)
        m_byType.remove(old->metaTypeId);
    // One type is written under one alias: the latest entry for it wins.
    if (entry.metaTypeId != 0)
        m_byType.insert(entry.metaTypeId, entry.alias);
    m_byAlias.insert(entry.alias, entry);
}

bool ClassRegistry::contains(const QString &alias) const
{
    return m_byAlias.contains(alias);
}

const ClassRegistry::Entry *ClassRegistry::find(const QString &alias) const
{
    const auto it = m_byAlias.constFind(alias);
    return it == m_byAlias.constEnd() ? nullptr : &*it;
}

const ClassRegistry::Entry *ClassRegistry::findByMetaType(int metaTypeId) const
{
    if (metaTypeId == 0 || m_byType.isEmpty())
        return nullptr;
    const auto it = m_byType.constFind(metaTypeId);
    return it == m_byType.constEnd() ? nullptr : find(*it);
}

void ClassRegistry::clear()
{
    m_byAlias.clear();
    m_byType.clear();
}

QVariant ClassRegistry::decodeTyped(const QString &alias, const QVariantMap &fields) const
{
    if (const Entry *entry = find(alias); entry && entry->decode) {
        QVariant value = entry->decode(fields);
        // A record the entry cannot make sense of keeps its plain form rather than turning into null.
        if (value.isValid())
            return value;
    }
    return QVariant::fromValue(TypedObject{alias, fields});
}

} // namespace ozo::amf
