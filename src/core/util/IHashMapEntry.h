#pragma once

#include <QVariant>

/// One key and its value, each readable and writable.
class IHashMapEntry
{
public:
    virtual ~IHashMapEntry() = default;

    virtual QVariant key() const = 0;
    virtual void setKey(const QVariant &key) = 0;
    virtual QVariant value() const = 0;
    virtual void setValue(const QVariant &value) = 0;
};
