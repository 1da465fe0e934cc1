#include "server/web/MultipartForm.h"

namespace ozo::server {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Whether every quoted string of a header value is closed on its line: a line end inside quotes
// (a file name with a raw CR or LF) makes the header unreadable, not a shorter name.
bool quotesClosed(const QByteArray &value)
{
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == '"')
            quoted = !quoted;
    }
    return !quoted;
}

} // namespace

QByteArray MultipartForm::dispositionParameter(QByteArrayView value, QByteArrayView name, bool *present)
{
    if (present)
        *present = false;
    // form-data *( ";" blank name "=" ( token / quoted-string ) ): read item by item, so that a ";"
    // inside quotes is part of the value.
    qsizetype i = value.indexOf(';');
    if (i < 0)
        return {};
    while (i < value.size()) {
        ++i; // past ";"
        while (i < value.size() && isBlank(value.at(i)))
            ++i;
        const qsizetype nameStart = i;
        while (i < value.size() && value.at(i) != '=' && value.at(i) != ';')
            ++i;
        const QByteArray itemName = value.sliced(nameStart, i - nameStart).toByteArray().trimmed().toLower();
        QByteArray itemValue;
        if (i < value.size() && value.at(i) == '=') {
            ++i;
            while (i < value.size() && isBlank(value.at(i)))
                ++i;
            if (i < value.size() && value.at(i) == '"') {
                ++i;
                // Browsers write a quote in a name as %22 and keep a backslash as it is (a
                // Windows path), so a backslash escapes nothing here.
                while (i < value.size() && value.at(i) != '"') {
                    itemValue += value.at(i);
                    ++i;
                }
                ++i; // past the closing quote
                while (i < value.size() && value.at(i) != ';')
                    ++i;
            } else {
                const qsizetype start = i;
                while (i < value.size() && value.at(i) != ';')
                    ++i;
                itemValue = value.sliced(start, i - start).toByteArray().trimmed();
            }
        }
        if (itemName == name) {
            if (present)
                *present = true;
            return itemValue;
        }
    }
    return {};
}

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

bool MultipartForm::parse(QByteArrayView body, const QByteArray &boundary, QList<Part> *parts, bool copyFileData)
{
    parts->clear();
    if (boundary.isEmpty())
        return false;
    const QByteArray dash = "--" + boundary;
    const QByteArray delimiter = "\r\n" + dash;
    const auto at = [&body](qsizetype pos, QByteArrayView what) {
        return pos >= 0 && pos + what.size() <= body.size() && body.sliced(pos, what.size()) == what;
    };
    qsizetype pos = body.indexOf(dash);
    if (pos != 0 && !(pos > 0 && at(pos - 2, "\r\n")))
        return false;
    pos += dash.size();
    while (true) {
        if (at(pos, "--"))
            return !parts->isEmpty();
        if (!at(pos, "\r\n"))
            return false;
        pos += 2;
        const qsizetype headEnd = body.indexOf("\r\n\r\n", pos);
        if (headEnd < 0)
            return false;
        Part part;
        bool named = false;
        const QList<QByteArray> lines = body.sliced(pos, headEnd - pos).toByteArray().split('\n');
        for (QByteArray line : lines) {
            line = line.trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            if (line.left(colon).trimmed().toLower() != "content-disposition")
                continue;
            const QByteArray value = line.mid(colon + 1).trimmed();
            const qsizetype semicolon = value.indexOf(';');
            if ((semicolon < 0 ? value : value.left(semicolon)).trimmed().toLower() != "form-data" ||
                !quotesClosed(value))
                return false;
            part.name = QString::fromUtf8(dispositionParameter(value, "name"));
            part.fileName = QString::fromUtf8(dispositionParameter(value, "filename", &part.isFile));
            named = true;
        }
        if (!named)
            return false;
        const qsizetype dataStart = headEnd + 4;
        const qsizetype next = body.indexOf(delimiter, dataStart);
        if (next < 0)
            return false;
        part.offset = dataStart;
        part.size = next - dataStart;
        if (!part.isFile || copyFileData)
            part.data = body.sliced(dataStart, part.size).toByteArray();
        parts->append(part);
        if (parts->size() > kMaxParts)
            return false;
        pos = next + delimiter.size();
    }
}

} // namespace ozo::server
