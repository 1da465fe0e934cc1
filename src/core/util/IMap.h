#pragma once

#include "core/util/HashMapEntry.h"

#include <QList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

/// The contract of a keyed map. "None" is the invalid QVariant: an absent key's value, a reset
/// value, the key of a value nobody holds.
class IMap
{
public:
    virtual ~IMap() = default;

    /// Stores value under key, replacing any earlier value.
    virtual void put(const QVariant &key, const QVariant &value) = 0;
    virtual void putAll(const QVariantMap &dictionary) = 0;
    virtual void putEntry(const IHashMapEntry &entry) = 0;
    virtual void remove(const QVariant &key) = 0;
    /// True when the key is present, whatever its value (a reset value included).
    virtual bool containsKey(const QVariant &key) const = 0;
    virtual bool containsValue(const QVariant &value) const = 0;
    /// The first key, in enumeration order, whose value equals value.
    virtual QVariant getKey(const QVariant &value) const = 0;
    virtual QVariant getValue(const QVariant &key) const = 0;
    virtual QVariantList getKeys() const = 0;
    virtual QVariantList getValues() const = 0;
    virtual int size() const = 0;
    virtual bool isEmpty() const = 0;
    /// Every value becomes none; the keys stay.
    virtual void reset() = 0;
    virtual void resetAllExcept(const QVariant &key) = 0;
    /// Every key disappears.
    virtual void clear() = 0;
    virtual void clearAllExcept(const QVariant &key) = 0;
    /// A snapshot of every key with its value at the time of the call.
    virtual QList<HashMapEntry> getEntries() const = 0;
};
