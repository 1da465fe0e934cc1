#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QSet>

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <zip.h>

namespace PackageWriter {

/// One entry of a package written by the test: raw name bytes, content, and whether it is a link.
struct PackEntry
{
    QByteArray name;
    QByteArray content;
    bool link = false;
};

/// Writes a zip archive with exactly the given entry names, hostile ones included.
inline bool writePackage(const QString &path, const QList<PackEntry> &entries)
{
    if (entries.isEmpty()) {
        // libzip writes no file for an archive without entries; an empty archive is its end record.
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')) == 22;
    }
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return false;
    // libzip will not add a name twice; a repeated name goes in under a stand-in of the same
    // length and is patched back into the written bytes afterwards.
    QList<QPair<QByteArray, QByteArray>> patches;
    QSet<QByteArray> used;
    for (const PackEntry &e0 : entries) {
        PackEntry e = e0;
        if (used.contains(e.name)) {
            QByteArray standIn = e.name;
            standIn[standIn.size() - 1] = '~';
            patches.append({standIn, e.name});
            e.name = standIn;
        }
        used.insert(e.name);
        // libzip copies nothing until close, so the buffer must outlive it: hand it its own copy.
        // An empty entry takes no buffer (libzip frees none of length 0).
        void *copy = nullptr;
        if (!e.content.isEmpty()) {
            copy = malloc(size_t(e.content.size()));
            memcpy(copy, e.content.constData(), size_t(e.content.size()));
        }
        zip_source_t *src = zip_source_buffer(z, copy, zip_uint64_t(e.content.size()), copy ? 1 : 0);
        const zip_int64_t index = zip_file_add(z, e.name.constData(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
        if (e.link)
            zip_file_set_external_attributes(z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    if (zip_close(z) != 0)
        return false;
    if (patches.isEmpty())
        return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = f.readAll();
    for (const auto &[from, to] : patches)
        bytes.replace(from, to);
    f.seek(0);
    return f.write(bytes) == bytes.size();
}

} // namespace PackageWriter
