#include "core/lang/TableRows.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTables, "ozo.lang")

std::vector<int> placeTableRows(const char *table, const char *const *names, int count, const std::vector<int> &keys,
                                QStringList &problems)
{
    const QLatin1String name(table);
    const qsizetype before = problems.size();
    std::vector<int> rowOf(std::size_t(count), -1);
    for (std::size_t row = 0; row < keys.size(); ++row) {
        const int key = keys[row];
        if (key < 0 || key >= count)
            problems << QStringLiteral("%1: a row for key %2, which the table does not have").arg(name).arg(key);
        else if (rowOf[std::size_t(key)] >= 0)
            problems << QStringLiteral("%1: %2 is given twice").arg(name, QLatin1String(names[key]));
        else
            rowOf[std::size_t(key)] = int(row);
    }
    for (int key = 0; key < count; ++key) {
        if (rowOf[std::size_t(key)] < 0)
            problems << QStringLiteral("%1: no row for %2").arg(name, QLatin1String(names[key]));
    }
    for (qsizetype i = before; i < problems.size(); ++i)
        qCWarning(lcTables).noquote() << problems.at(i);
    return rowOf;
}
