#pragma once

#include "core/util/IHashMapEntry.h"

/// A key and its value as a map hands them out; a copy, so changing it leaves the map alone.
class HashMapEntry : public IHashMapEntry
{
public:
    explicit HashMapEntry(const QVariant &key = {}, const QVariant &value = {}) : m_key(key), m_value(value) {}

    QVariant key() const override { return m_key; }
    void setKey(const QVariant &key) override { m_key = key; }
    QVariant value() const override { return m_value; }
    void setValue(const QVariant &value) override { m_value = value; }

private:
    QVariant m_key;
    QVariant m_value;
};
