/*
 * Checks an export's arguments and packs a recording's folder into one zip archive.
 * recordingFolder() turns a session name into a resolved folder, write() packs a folder, and
 * entries() supplies the names that write() adds. Both recordingFolder() and write() take the
 * presence of the session info file as the sign of a finished recording. No state is kept between
 * calls, and errors go out through the caller's string, which must not be null.
 */
#include "server/storage/SessionPackage.h"

#include "server/storage/ClassRecorder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>

namespace ozo::server {

QStringList SessionPackage::entries(const QString &folder)
{
    QStringList out;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        // The first test catches a hidden name at the top, the second one deeper down:
        // "media/.tmp/a" is skipped, "media/a.b" stays.
        if (relative.startsWith(QLatin1Char('.')) || relative.contains(QLatin1String("/.")) ||
            it.fileInfo().isSymLink())
            continue;
        out.append(relative);
    }
    std::sort(out.begin(), out.end());
    return out;
}

QString SessionPackage::recordingFolder(const QString &recordingsFolder, const QString &sessionName,
                                        const QString &file, QString *error)
{
    if (!ClassRecorder::isSafeName(sessionName) || sessionName.contains(QLatin1String(".."))) {
        *error = QStringLiteral("\"%1\" is not a session name").arg(sessionName);
        return {};
    }
    if (!file.endsWith(QLatin1String(".ozo"), Qt::CaseInsensitive)) {
        *error = QStringLiteral("a saved-session package is named *.ozo, not %1").arg(file);
        return {};
    }
    // canonicalFilePath() resolves symbolic links and gives an empty string for a path that does
    // not exist, so a missing folder is caught before the prefix test.
    const QString root = QFileInfo(recordingsFolder).canonicalFilePath();
    const QString folder = QFileInfo(QDir(recordingsFolder).filePath(sessionName)).canonicalFilePath();
    if (root.isEmpty() || folder.isEmpty() || !QFileInfo(folder).isDir()) {
        *error = QStringLiteral("there is no recording of %1").arg(sessionName);
        return {};
    }
    // The added slash makes the match end at a whole segment: with root "/rec", "/rec-old/a" is
    // refused, and so is "/rec" itself.
    if (!folder.startsWith(root + QLatin1Char('/'))) {
        *error = QStringLiteral("the recording of %1 lies outside the recordings folder").arg(sessionName);
        return {};
    }
    if (!QFileInfo(QDir(folder).filePath(ClassRecorder::kSessionInfoFile)).isFile()) {
        *error = QStringLiteral("the recording of %1 is not finished (it has no %2)")
                     .arg(sessionName, ClassRecorder::kSessionInfoFile);
        return {};
    }
    return folder;
}

bool SessionPackage::write(const QString &folder, const QString &file, QString *error)
{
    if (!QFileInfo(QDir(folder).filePath(ClassRecorder::kSessionInfoFile)).isFile()) {
        *error = QStringLiteral("%1 holds no finished recording").arg(folder);
        return false;
    }
    const QString partial = file + QStringLiteral(".part");
    QFile::remove(partial);
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(partial).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        *error = QStringLiteral("cannot write %1: %2").arg(file, QString::fromUtf8(zip_error_strerror(&e)));
        zip_error_fini(&e);
        return false;
    }
    // The reason is built from the archive's error text before this runs, as zip_discard() frees
    // the archive.
    const auto fail = [&](const QString &why) {
        *error = why;
        zip_discard(archive);
        QFile::remove(partial);
        return false;
    };
    for (const QString &name : entries(folder)) {
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
        // The source only names the file; libzip reads it in zip_close(), so the recording's files
        // must stay in place until then.
        zip_source_t *source = zip_source_file(archive, path.constData(), 0, -1);
        if (!source)
            return fail(QStringLiteral("cannot read %1: %2").arg(name, QString::fromUtf8(zip_strerror(archive))));
        // On success the archive owns the source; only after a failed add must it be freed here.
        if (zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            return fail(QStringLiteral("cannot add %1: %2").arg(name, QString::fromUtf8(zip_strerror(archive))));
        }
    }
    if (zip_close(archive) != 0)
        return fail(QStringLiteral("cannot write %1: %2").arg(file, QString::fromUtf8(zip_strerror(archive))));
    // QFile::rename() does not replace an existing file, so the old package has to go first.
    QFile::remove(file);
    if (!QFile::rename(partial, file)) {
        QFile::remove(partial);
        *error = QStringLiteral("cannot put %1 in place").arg(file);
        return false;
    }
    return true;
}

} // namespace ozo::server
