#include "core/lang/NumberFormatter.h"

#include <QByteArray>
#include <QLocale>

#include <cmath>

// Beyond this many fraction digits 'f' formatting of a double only adds noise.
static constexpr int kMaxFractionalDigits = 20;

NumberFormatter::NumberFormatter(const QString &localeName) : m_localeName(localeName)
{
    const QLocale locale(localeName);
    m_decimalSeparator = locale.decimalPoint();
    m_groupingSeparator = locale.groupSeparator();
}

void NumberFormatter::setFractionalDigits(int digits)
{
    m_fractionalDigits = qBound(0, digits, kMaxFractionalDigits);
}

QString NumberFormatter::format(double value) const
{
    QLocale locale(m_localeName);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (!std::isfinite(value))
        return locale.toString(value);

    // A value that rounds to zero is written without a sign ("-0" is no number a user expects).
    if (QByteArray::number(value, 'f', m_fractionalDigits).toDouble() == 0)
        value = 0;
    QString text = locale.toString(value, 'f', m_fractionalDigits);

    QString sign;
    if (value < 0 && text.startsWith(locale.negativeSign())) {
        sign = locale.negativeSign();
        text.remove(0, sign.size());
    }

    QString whole = text;
    QString fraction;
    const QString point = locale.decimalPoint();
    const qsizetype pointAt = m_fractionalDigits > 0 ? text.indexOf(point) : -1;
    if (pointAt >= 0) {
        whole = text.left(pointAt);
        fraction = text.mid(pointAt + point.size());
    }

    const QString zero = locale.zeroDigit();
    while (!fraction.isEmpty() && fraction.endsWith(zero))
        fraction.chop(zero.size());

    if (!m_groupingSeparator.isEmpty()) {
        // A digit is one code point; in a few locales that takes two UTF-16 units.
        const qsizetype unit = qMax<qsizetype>(1, zero.size());
        const qsizetype count = whole.size() / unit;
        QString grouped;
        for (qsizetype i = 0; i < count; ++i) {
            if (i > 0 && (count - i) % 3 == 0)
                grouped += m_groupingSeparator;
            grouped += whole.mid(i * unit, unit);
        }
        whole = grouped;
    }

    QString result = sign + whole;
    if (!fraction.isEmpty())
        result += m_decimalSeparator + fraction;
    return result;
}
