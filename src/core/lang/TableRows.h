#pragma once

#include <QStringList>
#include <vector>

/// Where each key of a keyed table finds its row. keys holds the key of each row in order; the
/// answer holds, per key from 0 to count - 1, the index of its row, or -1 where no row gives it.
/// A key without a row, a key given twice (the first row stands) and a key out of range are
/// added to problems as one line each, named after table and the key's name, and logged.
std::vector<int> placeTableRows(const char *table, const char *const *names, int count, const std::vector<int> &keys,
                                QStringList &problems);
