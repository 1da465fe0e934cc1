#pragma once

#include "core/util/IMap.h"

#include <QHash>
#include <QMetaObject>
#include <QString>

/// A keyed map over a hash table. Keys are texts, numbers or QObject pointers (wrapped with
/// QVariant::fromValue); objects match by identity, texts and numbers by value. Values compare with
/// QVariant's loose equality (the number 1 equals the text "1"). Enumeration order is the table's,
/// neither insertion order nor sorted.
class HashMap : public IMap
{
public:
    /// With weak keys, an object key does not outlive its object: the entry goes when the object is
    /// destroyed, so a later object at the same address never finds it.
    explicit HashMap(bool weakKeys = true);
    ~HashMap() override;
    Q_DISABLE_COPY_MOVE(HashMap)

    void put(const QVariant &key, const QVariant &value) override;
    void putAll(const QVariantMap &dictionary) override;
    void putEntry(const IHashMapEntry &entry) override;
    void remove(const QVariant &key) override;
    bool containsKey(const QVariant &key) const override;
    bool containsValue(const QVariant &value) const override;
    QVariant getKey(const QVariant &value) const override;
    QVariant getValue(const QVariant &key) const override;
    QVariantList getKeys() const override;
    QVariantList getValues() const override;
    int size() const override;
    bool isEmpty() const override;
    void reset() override;
    void resetAllExcept(const QVariant &key) override;
    void clear() override;
    void clearAllExcept(const QVariant &key) override;
    QList<HashMapEntry> getEntries() const override;

private:
    struct Slot
    {
        QVariant key;
        QVariant value;
        QMetaObject::Connection watch;
    };

    static QString identityOf(const QVariant &key);
    void dropSlot(const QString &id);

    bool m_weakKeys;
    QHash<QString, Slot> m_slots;
};
