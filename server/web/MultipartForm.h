#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace ozo::server {

/// A multipart/form-data body split into its parts. Only what the upload form sends is read: each
/// part's field name, its file name (for the file part) and its bytes.
class MultipartForm
{
public:
    static constexpr int kMaxParts = 32;

    struct Part
    {
        QString name;
        QString fileName;
        bool isFile = false;
        QByteArray data;
    };

    /// The boundary of a "multipart/form-data; boundary=..." type; empty when there is none.
    static QByteArray boundaryOf(const QByteArray &contentType);
    /// Splits body at boundary; false when the body is not well formed.
    static bool parse(const QByteArray &body, const QByteArray &boundary, QList<Part> *parts);
};

} // namespace ozo::server
