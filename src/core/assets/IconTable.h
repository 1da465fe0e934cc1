#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>
#include <iterator>
#include <vector>

// An icon set class lists its keys once, as LIST(icon, own): icon(KEY) is a picture that QML reads
// as the CONSTANT property KEY, own(KEY) such a property whose getter the class writes itself (a
// picture that follows the writing direction). From that list the class declares
//     LIST(OZO_ICON_PROPERTY, OZO_ICON_PROPERTY)   among its properties, and
//     OZO_ICON_SET(LIST)                           in its public part;
// the set a factory hands out gives the rows (the file of each key) to its constructor.
#define OZO_ICON_PROPERTY(KEY) Q_PROPERTY(QUrl KEY READ KEY CONSTANT)
#define OZO_ICON_SKIP(KEY)
#define OZO_ICON_KEY(KEY) KEY,
#define OZO_ICON_NAME(KEY) #KEY,
// clang-format off
#define OZO_ICON_GETTER(KEY)                                                                                           \
    QUrl KEY() const { return icon(Key::KEY); }
// clang-format on

// clang-format off
#define OZO_ICON_SET(LIST)                                                                                             \
    enum class Key { LIST(OZO_ICON_KEY, OZO_ICON_KEY) };                                                               \
    static constexpr const char *KEY_NAMES[] = {LIST(OZO_ICON_NAME, OZO_ICON_NAME)};                                   \
    LIST(OZO_ICON_GETTER, OZO_ICON_SKIP)                                                                               \
    QUrl icon(Key key) const { return m_icons.icon(int(key)); }                                                        \
    /** The set's pictures by key. */                                                                                  \
    const IconTable &icons() const { return m_icons; }
// clang-format on

/// One row of an icon set: the key and its picture's file in the set's folder; a null file is no
/// picture (an empty address).
template <class Key> struct IconRow
{
    Key key;
    const char *file;
};

/// The pictures of one icon set by key, each the set's folder followed by the row's file. Checked
/// when it is made, like a text table: a key without a row reads as no picture and is logged and
/// kept in problems().
class IconTable
{
public:
    template <class Set, std::size_t N>
    static IconTable of(const char *set, const char *folder, const IconRow<typename Set::Key> (&rows)[N])
    {
        std::vector<int> keys;
        std::vector<const char *> files;
        for (const auto &row : rows) {
            keys.push_back(int(row.key));
            files.push_back(row.file);
        }
        return IconTable(set, folder, Set::KEY_NAMES, int(std::size(Set::KEY_NAMES)), keys, files);
    }

    QUrl icon(int key) const { return key >= 0 && key < m_icons.size() ? m_icons.at(key) : QUrl(); }
    int size() const { return int(m_icons.size()); }
    QStringList problems() const { return m_problems; }

private:
    IconTable(const char *set, const char *folder, const char *const *names, int count, const std::vector<int> &keys,
              const std::vector<const char *> &files);

    QList<QUrl> m_icons;
    QStringList m_problems;
};
