#include "core/lang/TextTable.h"

#include "core/lang/TableRows.h"

namespace {

QString fromRow(const char16_t *text)
{
    if (!text)
        return QString();
    if (!*text)
        return QStringLiteral(""); // empty, but not null: views tell the two apart
    return QString::fromUtf16(text);
}

} // namespace

TextTable::TextTable(const char *area, const char *const *names, int count, const std::vector<Row> &rows)
    : m_english(std::size_t(count)), m_persian(std::size_t(count))
{
    std::vector<int> keys;
    keys.reserve(rows.size());
    for (const Row &row : rows)
        keys.push_back(row.key);
    const std::vector<int> rowOf = placeTableRows(area, names, count, keys, m_problems);
    for (std::size_t key = 0; key < rowOf.size(); ++key) {
        if (rowOf[key] < 0)
            continue;
        const Row &row = rows[std::size_t(rowOf[key])];
        m_english[key] = fromRow(row.english);
        m_persian[key] = fromRow(row.persian);
    }
}

QString TextTable::text(ILanguage::Kind kind, int key) const
{
    const auto &column = kind == ILanguage::Kind::English ? m_english : m_persian;
    if (key < 0 || std::size_t(key) >= column.size())
        return QString();
    return column[std::size_t(key)];
}

QString TextTable::fill(const QString &pattern, std::initializer_list<QString> args)
{
    if (pattern.isNull())
        return QString();
    QString out;
    out.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'%' && i + 1 < pattern.size()) {
            const int index = pattern.at(i + 1).unicode() - u'1';
            if (index >= 0 && index < 9 && std::size_t(index) < args.size()) {
                out += *(args.begin() + index);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}
