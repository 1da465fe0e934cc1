#pragma once

// The round-trip check of the AMF fuzz targets: whether a value read back equals the one first read.
#include "protocol/amf/AmfTypes.h"

#include <QVariant>

#include <cmath>
#include <limits>
#include <optional>

namespace ozo::fuzz {

/// A target's own rule, asked first: an answer for the pair, or nothing to let the common rules decide.
using SameAmfRule = std::optional<bool> (*)(const QVariant &a, const QVariant &b);

inline bool sameAmfValue(const QVariant &a, const QVariant &b, SameAmfRule rule);

inline bool sameAmfValues(const QVariantList &a, const QVariantList &b, SameAmfRule rule)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!sameAmfValue(a.at(i), b.at(i), rule))
            return false;
    }
    return true;
}

inline bool sameAmfMap(const QVariantMap &a, const QVariantMap &b, SameAmfRule rule)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.cbegin(), j = b.cbegin(); i != a.cend(); ++i, ++j) {
        if (i.key() != j.key() || !sameAmfValue(i.value(), j.value(), rule))
            return false;
    }
    return true;
}

// QVariant's own == sees a NaN as unequal to itself; here a NaN matches a NaN.
inline bool sameAmfValue(const QVariant &a, const QVariant &b, SameAmfRule rule)
{
    using namespace ozo::amf;
    if (rule) {
        if (const std::optional<bool> answer = rule(a, b))
            return *answer;
    }
    if (a.typeId() != b.typeId())
        return false;
    const int type = a.typeId();
    if (type == QMetaType::Double) {
        const double x = *static_cast<const double *>(a.constData());
        const double y = *static_cast<const double *>(b.constData());
        return (std::isnan(x) && std::isnan(y)) || x == y;
    }
    if (type == QMetaType::QVariantMap)
        return sameAmfMap(*static_cast<const QVariantMap *>(a.constData()),
                          *static_cast<const QVariantMap *>(b.constData()), rule);
    if (type == QMetaType::QVariantList)
        return sameAmfValues(*static_cast<const QVariantList *>(a.constData()),
                             *static_cast<const QVariantList *>(b.constData()), rule);
    if (type == qMetaTypeId<EcmaArray>())
        return sameAmfMap(static_cast<const EcmaArray *>(a.constData())->items,
                          static_cast<const EcmaArray *>(b.constData())->items, rule);
    if (type == qMetaTypeId<TypedObject>()) {
        const auto *x = static_cast<const TypedObject *>(a.constData());
        const auto *y = static_cast<const TypedObject *>(b.constData());
        return x->alias == y->alias && sameAmfMap(x->fields, y->fields, rule);
    }
    return a == b;
}

// What was read is written back with references resolved in full, so the copy may hold more than
// the first read's bounds allow.
inline ozo::amf::DecodeLimits readBackLimits()
{
    ozo::amf::DecodeLimits limits;
    limits.maxReferences = std::numeric_limits<int>::max();
    limits.maxExpandedBytes = std::numeric_limits<qsizetype>::max();
    return limits;
}

} // namespace ozo::fuzz
