#pragma once

#include <QString>
#include <QtGlobal>

/// Unpacks a saved-session package (a zip archive) into a new temporary folder. Keeps no state: a
/// new instance serves each call. Names that would leave the folder, links and folders are
/// skipped; a package over the size or entry caps is refused as a whole.
class PackageUnzip
{
public:
    /// The message box text for a package that is refused.
    static inline const QString INVALID_PACKAGE = QStringLiteral("فایل ورودی نامعتبر");

    struct Limits
    {
        qint64 maxTotalBytes = qint64(8) * 1024 * 1024 * 1024; ///< unpacked bytes over all entries
        qint64 maxEntries = 100000;                            ///< entries in the archive, skipped ones included
    };

    enum class Failure
    {
        NotAnArchive = 1, ///< the zip reader could not open the file
        TooLarge,         ///< the unpacked content passes the size cap
        TooManyEntries,   ///< the archive holds more entries than the cap
        ReadFailed,       ///< an entry could not be unpacked
        WriteFailed,      ///< the file system refused a folder or a file
    };

    struct Result
    {
        QString folder;    ///< the new folder; set whenever one was made
        Failure failure{}; ///< meaningful only when !ok()
        QString detail;    ///< the zip reader's or the file system's message, for the log
        bool ok() const { return m_ok; }
        bool m_ok = false;
    };

    PackageUnzip() = default;
    explicit PackageUnzip(const Limits &limits) : m_limits(limits) {}

    /// Unpacks packageFile. On success the result holds the new folder. A refused package (caps)
    /// leaves no folder behind; a read or write failure leaves the folder and what was written so far.
    Result unzip(const QString &packageFile) const;

    /// The path under folder that the entry name resolves to, or empty when the entry must be skipped
    /// (empty, absolute, a folder, or climbing out of folder).
    static QString resolveEntry(const QString &folder, const QString &entryName);

private:
    Limits m_limits;
};
