#include "core/util/XmlTree.h"

#include <QVariantList>
#include <QVariantMap>
#include <QXmlStreamReader>

namespace {

/// Adds a named value to a record; a second value under the same name turns it into a list.
void addNamed(QVariantMap &record, const QString &name, const QVariant &value)
{
    auto it = record.find(name);
    if (it == record.end()) {
        record.insert(name, value);
        return;
    }
    if (it->typeId() == QMetaType::QVariantList) {
        QVariantList list = it->toList();
        list.append(value);
        *it = list;
    } else {
        *it = QVariantList{*it, value};
    }
}

struct Decoder
{
    QXmlStreamReader reader;
    XmlTree::Limits limits;
    int elements = 0;
    QString error;

    bool fail(const QString &why)
    {
        if (error.isEmpty())
            error = why;
        return false;
    }

    /// Reads the element whose start tag was just read.
    bool readElement(int depth, QVariant *out)
    {
        if (depth > limits.maxDepth)
            return fail(QStringLiteral("too deep"));
        if (++elements > limits.maxElements)
            return fail(QStringLiteral("too many elements"));
        QVariantMap record;
        for (const QXmlStreamAttribute &a : reader.attributes())
            addNamed(record, a.name().toString(), a.value().toString());
        QString text;
        bool hasChildren = false;
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                const QString name = reader.name().toString();
                QVariant child;
                if (!readElement(depth + 1, &child))
                    return false;
                addNamed(record, name, child);
                hasChildren = true;
                break;
            }
            case QXmlStreamReader::Characters:
                if (text.size() + reader.text().size() > limits.maxBytes)
                    return fail(QStringLiteral("text too large"));
                text += reader.text();
                break;
            case QXmlStreamReader::EndElement:
                // Text between child elements is layout; an element with only text is that text.
                if (record.isEmpty() && !hasChildren)
                    *out = text.trimmed();
                else
                    *out = record;
                return true;
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference:
                return fail(QStringLiteral("document type definitions and entities are not accepted"));
            case QXmlStreamReader::Invalid:
                return fail(reader.errorString());
            default:
                break;
            }
        }
        return fail(reader.hasError() ? reader.errorString() : QStringLiteral("unexpected end of document"));
    }
};

} // namespace

QVariant XmlTree::decode(const QByteArray &xml, QString *error)
{
    return decode(xml, error, Limits());
}

QVariant XmlTree::decode(const QByteArray &xml, QString *error, Limits limits)
{
    Decoder d;
    d.limits = limits;
    auto report = [&](const QString &why) {
        if (error)
            *error = why;
        return QVariant();
    };
    if (xml.size() > limits.maxBytes)
        return report(QStringLiteral("document too large"));
    d.reader.addData(xml);
    d.reader.setNamespaceProcessing(false);
    while (!d.reader.atEnd()) {
        switch (d.reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QString name = d.reader.name().toString();
            QVariant tree;
            if (!d.readElement(1, &tree))
                return report(d.error);
            return QVariantMap{{name, tree}};
        }
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return report(QStringLiteral("document type definitions and entities are not accepted"));
        case QXmlStreamReader::Invalid:
            return report(d.reader.errorString());
        default:
            break;
        }
    }
    return report(QStringLiteral("no root element"));
}
