// The upload form of the web side: a Content-Type line, then a multipart/form-data body. The parse
// must never crash; every part it returns must lie inside the body, a copied part must hold exactly
// those bytes, and a file name the upload accepts must resolve inside the content folder.
#include "server/web/ContentRepository.h"
#include "server/web/ContentServlets.h"
#include "server/web/MultipartForm.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace ozo::server;

namespace {

// One temporary folder serves every input of the run. The root is taken in canonical form, with
// symbolic links resolved, because it is later compared as a path prefix.
const QString &contentRoot()
{
    static QTemporaryDir dir;
    static const QString root = QDir(dir.path()).canonicalPath();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype lineEnd = input.indexOf('\n');
    const QByteArray contentType = lineEnd < 0 ? input : input.left(lineEnd);
    // Without a newline the whole input is the content type and the body is empty. The view points
    // into the fuzzer's own bytes, so it holds only during this call.
    const QByteArrayView body = lineEnd < 0 ? QByteArrayView() : QByteArrayView(input).sliced(lineEnd + 1);

    const QByteArray boundary = MultipartForm::boundaryOf(contentType);
    bool present = false;
    MultipartForm::dispositionParameter(contentType, "filename", &present);

    QList<MultipartForm::Part> copied;
    QList<MultipartForm::Part> located;
    // The same body is parsed with and without copying, and both runs must agree on success before
    // their parts are compared pairwise.
    const bool ok = MultipartForm::parse(body, boundary, &copied, true);
    if (MultipartForm::parse(body, boundary, &located, false) != ok)
        std::abort();
    if (!ok)
        return 0;
    if (copied.size() != located.size() || copied.size() > MultipartForm::kMaxParts)
        std::abort();
    for (qsizetype i = 0; i < copied.size(); ++i) {
        const MultipartForm::Part &p = copied.at(i);
        const MultipartForm::Part &q = located.at(i);
        // Subtracting the offset avoids an overflowing sum: in a body of 10 bytes, offset 8 with
        // size 3 fails because 3 > 2. Passing this also makes the slice below valid.
        if (p.offset < 0 || p.size < 0 || p.offset > body.size() || p.size > body.size() - p.offset)
            std::abort();
        if (p.offset != q.offset || p.size != q.size || p.name != q.name || p.fileName != q.fileName ||
            p.isFile != q.isFile)
            std::abort();
        if (p.data != body.sliced(p.offset, p.size))
            std::abort();
        // Plain fields carry their bytes even when copying is off; only file parts may differ
        // here.
        if (!q.isFile && q.data != p.data)
            std::abort();
        if (p.isFile && ContentServlets::isSafeFileName(p.fileName)) {
            const ContentRepository::Resolved target =
                ContentRepository::inside(contentRoot(), QStringLiteral("course/1/") + p.fileName);
            // A refusal is acceptable. The added slash keeps a sibling such as /tmp/ab from
            // passing as inside /tmp/a.
            if (target.status != ContentRepository::Resolved::Refused &&
                !target.localPath.startsWith(contentRoot() + QLatin1Char('/')))
                std::abort();
            if (ContentServlets::progressObjectName(p.fileName, QStringLiteral("simple")).isEmpty())
                std::abort();
        }
    }
    return 0;
}
