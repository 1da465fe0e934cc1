#include "core/assets/IconTable.h"

#include "core/lang/TableRows.h"

IconTable::IconTable(const char *set, const char *folder, const char *const *names, int count,
                     const std::vector<int> &keys, const std::vector<const char *> &files)
    : m_icons(count)
{
    const std::vector<int> rowOf = placeTableRows(set, names, count, keys, m_problems);
    for (int key = 0; key < count; ++key) {
        const int row = rowOf[std::size_t(key)];
        if (row >= 0 && files[std::size_t(row)])
            m_icons[key] = QUrl(QString::fromLatin1(folder) + QLatin1String(files[std::size_t(row)]));
    }
}
