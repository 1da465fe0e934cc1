#pragma once

#include "core/lang/ILanguage.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <iterator>
#include <vector>

// An area's table class lists its keys once, as LIST(text, own, part): text(KEY) is a text that
// QML reads as the CONSTANT property KEY, own(KEY) such a property whose getter the class writes
// itself (a phone's form picked at reading), part(KEY) a text only the class's own getters use (a
// pattern with %1.., the phone's form). From that list the class declares
//     LIST(OZO_TEXT_PROPERTY, OZO_TEXT_PROPERTY, OZO_TEXT_SKIP)   among its properties, and
//     OZO_TEXT_TABLE(LIST)                                        in its public part,
// and one .cpp gives the rows of both languages in texts().
#define OZO_TEXT_PROPERTY(KEY) Q_PROPERTY(QString KEY READ KEY CONSTANT)
#define OZO_TEXT_SKIP(KEY)
#define OZO_TEXT_KEY(KEY) KEY,
#define OZO_TEXT_NAME(KEY) #KEY,
// clang-format off
#define OZO_TEXT_GETTER(KEY)                                                                                           \
    QString KEY() const { return text(Key::KEY); }
// clang-format on

// clang-format off
#define OZO_TEXT_TABLE(LIST)                                                                                           \
    enum class Key { LIST(OZO_TEXT_KEY, OZO_TEXT_KEY, OZO_TEXT_KEY) };                                                 \
    static constexpr const char *KEY_NAMES[] = {LIST(OZO_TEXT_NAME, OZO_TEXT_NAME, OZO_TEXT_NAME)};                    \
    /** Both languages' texts, filled and checked on first use. */                                                     \
    static const TextTable &texts();                                                                                   \
    LIST(OZO_TEXT_GETTER, OZO_TEXT_SKIP, OZO_TEXT_SKIP)                                                                \
    QString text(Key key) const { return ILanguage::text(texts(), int(key)); }
// clang-format on

/// One row of an area's table: the key, its English text and its Persian text. A null pointer is
/// a text the language does not have, read as a null string; u"" is an empty one.
template <class Key> struct TextRow
{
    Key key;
    const char16_t *english;
    const char16_t *persian;
};

/// The texts of one area in both languages, by key. Filled once from the area's rows and checked
/// then: a key without a row, a key given twice or a key out of range is logged and kept in
/// problems(), and a key without a row reads as a null string.
class TextTable
{
public:
    /// The table of Table (a class declaring OZO_TEXT_TABLE) named area in the log.
    template <class Table, std::size_t N>
    static TextTable of(const char *area, const TextRow<typename Table::Key> (&rows)[N])
    {
        std::vector<Row> plain;
        plain.reserve(N);
        for (const auto &row : rows)
            plain.push_back({int(row.key), row.english, row.persian});
        return TextTable(area, Table::KEY_NAMES, int(std::size(Table::KEY_NAMES)), plain);
    }

    QString text(ILanguage::Kind kind, int key) const;
    int size() const { return int(m_english.size()); }
    /// One line per key without a row, key given twice or row out of range; empty when whole.
    QStringList problems() const { return m_problems; }

    /// pattern with %1 to %9 replaced by args in one pass, so a replacement that holds "%2" stays
    /// as it is; a number without an argument and a lone % stay too. A null pattern gives null.
    static QString fill(const QString &pattern, std::initializer_list<QString> args);

private:
    struct Row
    {
        int key;
        const char16_t *english;
        const char16_t *persian;
    };

    TextTable(const char *area, const char *const *names, int count, const std::vector<Row> &rows);

    std::vector<QString> m_english;
    std::vector<QString> m_persian;
    QStringList m_problems;
};
