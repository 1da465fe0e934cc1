#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace ozo::server {

/// A multipart/form-data body split into its parts. Only what the upload form sends is read: each
/// part's field name, its file name (for the file part) and where its bytes are.
class MultipartForm
{
public:
    static constexpr int kMaxParts = 32;

    struct Part
    {
        QString name;
        QString fileName;
        bool isFile = false;
        /// The part's bytes; for a file part only when the parse was asked to copy them.
        QByteArray data;
        qsizetype offset = 0; ///< where the bytes begin in the body
        qsizetype size = 0;
    };

    /// The boundary of a "multipart/form-data; boundary=..." type; empty when there is none.
    static QByteArray boundaryOf(const QByteArray &contentType);
    /// Splits body at boundary; false when the body is not well formed. copyFileData: whether a
    /// file part's bytes are copied into its data (a large body read from a file leaves them
    /// where they are, found by offset and size).
    static bool parse(QByteArrayView body, const QByteArray &boundary, QList<Part> *parts, bool copyFileData = true);
    /// The value of one parameter of a Content-Disposition value, quoted ("a;b.pdf") or a plain
    /// token; present tells whether the parameter is there at all.
    static QByteArray dispositionParameter(QByteArrayView value, QByteArrayView name, bool *present = nullptr);
};

} // namespace ozo::server
