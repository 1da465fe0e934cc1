// Document names from the shared state become slide locations. Nothing may crash, and a name that
// is taken must give a location inside the session's content folder: on the web server once its
// segments are encoded (no other host, no query or fragment, no step out of the folder), and in an
// unpacked package once the path is cleaned.
#include "core/util/pathresolve/PathResolverFactory.h"
#include "presenter/whiteboard/view/SlidePaths.h"

#include <QDir>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <cstdlib>

namespace {

const QString kBase = QStringLiteral("https://class.example/Quilo/repo/course1/session1");
const QString kPackage = QStringLiteral("/tmp/package");

void checkLocation(const QString &folder, const QString &file)
{
    const QUrl url(kBase + PathResolverFactory::encodeSegments(folder) + PathResolverFactory::encodeSegments(file),
                   QUrl::StrictMode);
    const QString prefix = QStringLiteral("/Quilo/repo/course1/session1") + folder;
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host() != QLatin1String("class.example") ||
        url.hasQuery() || url.hasFragment() || !url.path().startsWith(prefix))
        std::abort();
    const QUrl normalized = url.adjusted(QUrl::NormalizePathSegments);
    if (!normalized.path().startsWith(prefix) || normalized.path().size() <= prefix.size())
        std::abort();
    const QString local = QDir::cleanPath(kPackage + folder + file);
    if (!local.startsWith(kPackage + folder))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int page = int(int16_t(uint16_t(data[0]) << 8 | data[1]));
    const QString name = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    const bool safe = slidepaths::isSafeDocumentName(name);
    const std::optional<QString> simple = slidepaths::simpleSlideFile(name, page);
    const std::optional<QString> animated = slidepaths::animatedFile(name);
    if (bool(animated) != safe || (simple && !safe) || (page >= 1 && bool(simple) != safe))
        std::abort();
    if (simple)
        checkLocation(PathResolverFactory::SIMPLE_CONTENT, *simple);
    if (animated)
        checkLocation(PathResolverFactory::ANIMATED_CONTENT, *animated);
    return 0;
}
