#include "core/eventmanager/OzoEvent.h"

#include <QStringList>

#include <cmath>

QString OzoEvent::paramText(const QVariant &param)
{
    switch (param.typeId()) {
    case QMetaType::Bool:
        return param.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = param.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    default:
        return param.toString();
    }
}

QString OzoEvent::buildKey(const QString &prefix, const QVariantList &params)
{
    QStringList parts;
    parts.reserve(params.size());
    for (const QVariant &p : params)
        parts << paramText(p);
    return prefix + QLatin1Char('#') + parts.join(QLatin1Char(','));
}

OzoEvent &OzoEvent::initByPrefixParams(const QString &prefix, const QVariantList &params, const QVariant &value)
{
    m_prefix = prefix;
    m_params = params;
    m_value = value;
    m_key = buildKey(prefix, params);
    return *this;
}

OzoEvent &OzoEvent::initByKey(const QString &slotName, const QVariant &value)
{
    m_key = slotName.startsWith(QLatin1Char('@')) ? slotName.mid(1) : slotName;
    m_value = value;
    m_params.clear();
    const qsizetype first = m_key.indexOf(QLatin1Char('#'));
    if (first < 0) {
        m_prefix = m_key;
        return *this;
    }
    m_prefix = m_key.left(first);
    const qsizetype second = m_key.indexOf(QLatin1Char('#'), first + 1);
    const QString paramText = second < 0 ? m_key.mid(first + 1) : m_key.mid(first + 1, second - first - 1);
    const QStringList parts = paramText.split(QLatin1Char(','));
    for (const QString &p : parts)
        m_params << p;
    return *this;
}

QString OzoEvent::param(int i) const
{
    return i >= 0 && i < m_params.size() ? m_params.at(i).toString() : QString();
}
