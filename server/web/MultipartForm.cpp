#include "server/web/MultipartForm.h"

namespace ozo::server {

namespace {

// The value of one parameter of a Content-Disposition header (name="..."), quoted or not.
QByteArray dispositionParam(const QByteArray &header, const QByteArray &param)
{
    const QList<QByteArray> items = header.split(';');
    for (const QByteArray &raw : items) {
        const QByteArray item = raw.trimmed();
        const qsizetype eq = item.indexOf('=');
        if (eq <= 0 || item.left(eq).trimmed().toLower() != param)
            continue;
        QByteArray value = item.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

bool hasParam(const QByteArray &header, const QByteArray &param)
{
    const QList<QByteArray> items = header.split(';');
    for (const QByteArray &raw : items) {
        const QByteArray item = raw.trimmed();
        const qsizetype eq = item.indexOf('=');
        if (eq > 0 && item.left(eq).trimmed().toLower() == param)
            return true;
    }
    return false;
}

} // namespace

QByteArray MultipartForm::boundaryOf(const QByteArray &contentType)
{
    const QList<QByteArray> items = contentType.split(';');
    if (items.isEmpty() || items.first().trimmed().toLower() != "multipart/form-data")
        return {};
    for (qsizetype i = 1; i < items.size(); ++i) {
        const QByteArray item = items.at(i).trimmed();
        if (!item.toLower().startsWith("boundary="))
            continue;
        QByteArray b = item.mid(9);
        if (b.size() >= 2 && b.startsWith('"') && b.endsWith('"'))
            b = b.mid(1, b.size() - 2);
        return b.size() <= 70 ? b : QByteArray();
    }
    return {};
}

bool MultipartForm::parse(const QByteArray &body, const QByteArray &boundary, QList<Part> *parts)
{
    parts->clear();
    if (boundary.isEmpty())
        return false;
    const QByteArray dash = "--" + boundary;
    const QByteArray delimiter = "\r\n" + dash;
    qsizetype pos = body.indexOf(dash);
    if (pos != 0 && !(pos > 0 && body.mid(pos - 2, 2) == "\r\n"))
        return false;
    pos += dash.size();
    while (true) {
        if (body.mid(pos, 2) == "--")
            return !parts->isEmpty();
        if (body.mid(pos, 2) != "\r\n")
            return false;
        pos += 2;
        const qsizetype headEnd = body.indexOf("\r\n\r\n", pos);
        if (headEnd < 0)
            return false;
        Part part;
        bool named = false;
        const QList<QByteArray> lines = body.mid(pos, headEnd - pos).split('\n');
        for (QByteArray line : lines) {
            line = line.trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            if (line.left(colon).trimmed().toLower() != "content-disposition")
                continue;
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (!value.toLower().startsWith("form-data"))
                return false;
            part.name = QString::fromUtf8(dispositionParam(value, "name"));
            part.isFile = hasParam(value, "filename");
            part.fileName = QString::fromUtf8(dispositionParam(value, "filename"));
            named = true;
        }
        if (!named)
            return false;
        const qsizetype dataStart = headEnd + 4;
        const qsizetype next = body.indexOf(delimiter, dataStart);
        if (next < 0)
            return false;
        part.data = body.mid(dataStart, next - dataStart);
        parts->append(part);
        if (parts->size() > kMaxParts)
            return false;
        pos = next + delimiter.size();
    }
}

} // namespace ozo::server
