#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

/// Decodes an XML document into a tree of named values: each element becomes a record of its
/// attributes and child elements (a name that repeats becomes a list), and an element that holds
/// only text becomes that text. Bounded, and without document type definitions or entities.
class XmlTree
{
public:
    struct Limits
    {
        qsizetype maxBytes = 1 << 20;
        int maxDepth = 32;
        int maxElements = 20000;
    };

    /// The root element's tree under its name ({"configuration": {...}}), or an invalid QVariant
    /// when the document is malformed or breaks a bound; error tells why.
    static QVariant decode(const QByteArray &xml, QString *error = nullptr);
    static QVariant decode(const QByteArray &xml, QString *error, Limits limits);
};
