#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

/// One shared-state change: a key of an area's shared object with its prefix, parameters and value.
/// A key is the prefix, "#", and the parameters joined by ","; a transient slot has one "@" in front.
class OzoEvent
{
public:
    OzoEvent() = default;

    /// Stores prefix, parameters and value as given and builds the key from them.
    OzoEvent &initByPrefixParams(const QString &prefix, const QVariantList &params, const QVariant &value = {});
    /// Parses a slot name (one leading "@" dropped) into key, prefix and text parameters.
    OzoEvent &initByKey(const QString &slotName, const QVariant &value = {});

    /// Builds a key from a prefix and parameters by the key grammar.
    static QString buildKey(const QString &prefix, const QVariantList &params);
    /// The text form of one parameter: whole numbers in decimal, Booleans as "true"/"false".
    static QString paramText(const QVariant &param);

    QString key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    QString prefix() const { return m_prefix; }
    void setPrefix(const QString &prefix) { m_prefix = prefix; }
    QVariantList params() const { return m_params; }
    void setParams(const QVariantList &params) { m_params = params; }
    QVariant value() const { return m_value; }
    void setValue(const QVariant &value) { m_value = value; }

    /// The parameter at index i as text, or an empty text when there is none.
    QString param(int i) const;

private:
    QString m_key;
    QString m_prefix;
    QVariantList m_params;
    QVariant m_value;
};
