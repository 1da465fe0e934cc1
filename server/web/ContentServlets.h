#pragma once

#include "server/http/HttpRequest.h"
#include "server/http/HttpResponse.h"
#include "server/web/DocumentConverter.h"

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
/// A stored document belongs to its first uploader: another participant's upload of the same name
/// is refused unless he is a host of the class session (a teacher of it or an owner of its global
/// area), so nobody but a host replaces what others have shown. Finished sessions take no uploads.
class ContentServlets : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxUploadBytes = 64 * 1024 * 1024;
    static constexpr int kMaxFileNameLength = 200;

    /// The file beside a content folder's documents that names each one's uploader (hidden, so
    /// the repository neither lists nor serves it).
    static inline const QString kUploadersFile = QStringLiteral(".uploaders.json");

    ContentServlets(const Seed &seed, const ContentRepository &repository, SharedObjectStore &store,
                    QObject *parent = nullptr);
    ContentServlets(const Seed &seed, const ContentRepository &repository, SharedObjectStore &store,
                    DocumentConverter::Limits limits, DocumentConverter::Convert convert, QObject *parent = nullptr);

    /// Whether a head alone may carry an upload's body in: from a logged-in member of a running
    /// class session (or anyone when no login is required); why not, else.
    bool mayUpload(const QString &loggedInUser, bool requireLogin, QString *why) const;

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
    void startConversion(const SeedClassSession &session, const QString &fileName, const QString &mode,
                         const QString &requester);
    bool isHost(const SeedClassSession &session, const QString &user) const;
    QString contentFolder(const SeedClassSession &session) const;

    const Seed &m_seed;
    const ContentRepository &m_repository;
    SharedObjectStore &m_store;
    DocumentConverter m_converter;
};

} // namespace ozo::server
