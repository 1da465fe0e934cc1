#pragma once

#include "server/http/HttpRequest.h"
#include "server/web/DocumentConverter.h"
#include "server/http/HttpResponse.h"

#include <QObject>
#include <QString>

namespace ozo::server {

class ContentRepository;
class Seed;
class SharedObjectStore;
struct SeedClassSession;

/// The upload and conversion servlets. An upload (multipart: uploader, uploadPath, contentType,
/// sessionCode, version, action and the file in the part named "<repositoryPath>/contents") stores
/// the file in the class session's content folder and, with the action "convert", converts it; a
/// conversion request (form: filepath, mode, sessioncode) converts a stored document. The progress
/// goes into the document's conversion progress object "<session>_convertprogress_<code>_<mode>".
class ContentServlets : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxUploadBytes = 64 * 1024 * 1024;
    static constexpr int kMaxFileNameLength = 200;

    ContentServlets(const Seed &seed, const ContentRepository &repository, SharedObjectStore &store,
                    QObject *parent = nullptr);

    /// loggedInUser: the login cookie's user, empty without one; required when requireLogin is set.
    HttpResponse upload(const HttpRequest &request, const QString &loggedInUser, bool requireLogin);
    HttpResponse convert(const HttpRequest &request, const QString &loggedInUser, bool requireLogin);

    /// The file name code of a conversion progress object: the sum of 10 × (i + 1) × the UTF-16
    /// code unit at each position i, in decimal.
    static QString fileNameCode(const QString &fileName);
    /// "convertprogress_", the code, "_" and the mode.
    static QString progressObjectName(const QString &fileName, const QString &mode);
    /// A document name that stays inside the content folder and reads back as one name in a
    /// background key: no "/", "\", "*", "..", NUL or control character, no leading ".".
    static bool isSafeFileName(const QString &name);

    const DocumentConverter &converter() const { return m_converter; }

private:
    /// The session named by sessionCode that user may put content into, or none (with why).
    const SeedClassSession *sessionFor(const QString &sessionCode, const QString &user, QString *why) const;
    void startConversion(const SeedClassSession &session, const QString &fileName, const QString &mode);
    QString contentFolder(const SeedClassSession &session) const;

    const Seed &m_seed;
    const ContentRepository &m_repository;
    SharedObjectStore &m_store;
    DocumentConverter m_converter;
};

} // namespace ozo::server
