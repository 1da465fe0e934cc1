#include "server/web/ContentServlets.h"

#include "server/common/ServerLogging.h"
#include "server/storage/Seed.h"
#include "server/storage/SharedObjectStore.h"
#include "server/web/ContentRepository.h"
#include "server/web/LoginPage.h"
#include "server/web/MultipartForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace ozo::server {

namespace {

const QString kProgressKey = QStringLiteral("progress#");

HttpResponse refuse(int status, const QString &why)
{
    qCInfo(lcServerWeb).noquote() << "content request refused:" << why;
    return HttpResponse::text(status, why.toUtf8());
}

} // namespace

ContentServlets::ContentServlets(const Seed &seed, const ContentRepository &repository, SharedObjectStore &store,
                                 QObject *parent)
    : QObject(parent), m_seed(seed), m_repository(repository), m_store(store),
      m_converter([this](const DocumentConverter::Job &job, const QString &progress) {
          m_store.serverWrite(job.session, job.objectName, kProgressKey, progress);
      })
{
}

ContentServlets::ContentServlets(const Seed &seed, const ContentRepository &repository, SharedObjectStore &store,
                                 DocumentConverter::Limits limits, DocumentConverter::Convert convert, QObject *parent)
    : QObject(parent), m_seed(seed), m_repository(repository), m_store(store),
      m_converter(
          [this](const DocumentConverter::Job &job, const QString &progress) {
              m_store.serverWrite(job.session, job.objectName, kProgressKey, progress);
          },
          limits, std::move(convert))
{
}

bool ContentServlets::mayUpload(const QString &loggedInUser, bool requireLogin, QString *why) const
{
    if (loggedInUser.isEmpty()) {
        if (!requireLogin)
            return true;
        *why = QStringLiteral("log in first");
        return false;
    }
    for (const SeedClassSession &s : m_seed.classSessions()) {
        if (s.isRunning() && s.isMember(loggedInUser))
            return true;
    }
    *why = QStringLiteral("not a member of a running class session");
    return false;
}

bool ContentServlets::isHost(const SeedClassSession &session, const QString &user) const
{
    return session.isTeacher(user) || m_store.isHost(session.name(), user);
}

QString ContentServlets::fileNameCode(const QString &fileName)
{
    quint64 code = 0;
    for (qsizetype i = 0; i < fileName.size(); ++i)
        code += quint64(10) * quint64(i + 1) * fileName.at(i).unicode();
    return QString::number(code);
}

QString ContentServlets::progressObjectName(const QString &fileName, const QString &mode)
{
    return QStringLiteral("convertprogress_") + fileNameCode(fileName) + QLatin1Char('_') + mode;
}

bool ContentServlets::isSafeFileName(const QString &name)
{
    if (name.isEmpty() || name.size() > kMaxFileNameLength || name.startsWith(QLatin1Char('.')) ||
        name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('*') || c.unicode() < 0x20 ||
            c.unicode() == 0x7f)
            return false;
    }
    return true;
}

const SeedClassSession *ContentServlets::sessionFor(const QString &sessionCode, const QString &user, QString *why) const
{
    const SeedClassSession *session = m_seed.findSession(sessionCode);
    if (!session) {
        *why = QStringLiteral("no such class session");
        return nullptr;
    }
    if (!session->isMember(user)) {
        *why = QStringLiteral("not a member of the class session");
        return nullptr;
    }
    if (session->status == SeedClassSession::kFinished) {
        *why = QStringLiteral("the class session has finished");
        return nullptr;
    }
    return session;
}

QString ContentServlets::contentFolder(const SeedClassSession &session) const
{
    return session.repositoryPath + QStringLiteral("/contents");
}

HttpResponse ContentServlets::upload(const HttpRequest &request, const QString &loggedInUser, bool requireLogin)
{
    if (requireLogin && loggedInUser.isEmpty())
        return refuse(403, QStringLiteral("log in first"));
    // A large body was read into a file: the form is parsed where it lies, and only the small
    // fields are copied.
    QByteArrayView body = request.body;
    QFile bodyFile;
    if (!request.bodyFile.isEmpty()) {
        bodyFile.setFileName(request.bodyFile);
        if (!bodyFile.open(QIODevice::ReadOnly))
            return refuse(500, QStringLiteral("cannot read the upload back"));
        if (bodyFile.size() > 0) {
            const uchar *mapped = bodyFile.map(0, bodyFile.size());
            if (!mapped)
                return refuse(500, QStringLiteral("cannot read the upload back"));
            body = QByteArrayView(reinterpret_cast<const char *>(mapped), bodyFile.size());
        }
    }
    QList<MultipartForm::Part> parts;
    if (!MultipartForm::parse(body, MultipartForm::boundaryOf(request.header("content-type")), &parts, false))
        return refuse(400, QStringLiteral("not a multipart form"));
    QHash<QString, QString> fields;
    const MultipartForm::Part *file = nullptr;
    for (const MultipartForm::Part &p : std::as_const(parts)) {
        if (p.isFile) {
            if (file)
                return refuse(400, QStringLiteral("one file per upload"));
            file = &p;
        } else {
            fields.insert(p.name, QString::fromUtf8(p.data));
        }
    }
    if (!file)
        return refuse(400, QStringLiteral("no file in the upload"));
    const QString uploader = fields.value(QStringLiteral("uploader"));
    if (!loggedInUser.isEmpty() && uploader != loggedInUser)
        return refuse(403, QStringLiteral("the uploader is not the logged-in user"));
    QString why;
    const SeedClassSession *session = sessionFor(fields.value(QStringLiteral("sessionCode")), uploader, &why);
    if (!session)
        return refuse(403, why);
    if (fields.value(QStringLiteral("uploadPath")) != session->repositoryPath || file->name != contentFolder(*session))
        return refuse(403, QStringLiteral("the upload goes outside the class session's content folder"));
    if (!isSafeFileName(file->fileName))
        return refuse(400, QStringLiteral("the file name leaves the content folder"));

    const ContentRepository::Resolved folder =
        ContentRepository::inside(m_repository.folder(), contentFolder(*session));
    if (folder.status == ContentRepository::Resolved::Refused || !QDir().mkpath(folder.localPath))
        return refuse(500, QStringLiteral("cannot make the content folder"));
    const ContentRepository::Resolved target =
        ContentRepository::inside(m_repository.folder(), contentFolder(*session) + QLatin1Char('/') + file->fileName);
    if (target.status == ContentRepository::Resolved::Refused ||
        (target.status == ContentRepository::Resolved::Found && !QFileInfo(target.localPath).isFile()))
        return refuse(403, QStringLiteral("the file name is taken by a folder"));
    // The name stays the document's own, so the client finds its progress object and its slides
    // by it; what it replaces must be the uploader's own, unless a host replaces it.
    const QString uploadersPath = QDir(QFileInfo(target.localPath).path()).filePath(kUploadersFile);
    QJsonObject uploaders;
    {
        QFile f(uploadersPath);
        if (f.open(QIODevice::ReadOnly))
            uploaders = QJsonDocument::fromJson(f.read(4 * 1024 * 1024)).object();
    }
    if (target.status == ContentRepository::Resolved::Found) {
        const QString owner = uploaders.value(file->fileName).toString();
        if (owner != uploader && !isHost(*session, uploader))
            return refuse(409, QStringLiteral("the document belongs to another participant"));
    }
    const QByteArrayView data = body.sliced(file->offset, file->size);
    QSaveFile out(target.localPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(data.data(), data.size()) != data.size() || !out.commit())
        return refuse(500, QStringLiteral("cannot store the file"));
    uploaders.insert(file->fileName, uploader);
    QSaveFile record(uploadersPath);
    const QByteArray recordBytes = QJsonDocument(uploaders).toJson(QJsonDocument::Compact);
    if (!record.open(QIODevice::WriteOnly) || record.write(recordBytes) != recordBytes.size() || !record.commit())
        qCWarning(lcServerWeb).noquote() << "could not note who uploaded" << file->fileName;
    qCInfo(lcServerWeb).noquote() << uploader << "uploaded" << file->fileName << "(" << data.size() << "bytes) to"
                                  << session->name();
    if (fields.value(QStringLiteral("action")) == QLatin1String("convert"))
        startConversion(*session, file->fileName, QStringLiteral("simple"), uploader);
    return HttpResponse::text(200, QByteArrayLiteral("OK"));
}

HttpResponse ContentServlets::convert(const HttpRequest &request, const QString &loggedInUser, bool requireLogin)
{
    if (requireLogin && loggedInUser.isEmpty())
        return refuse(403, QStringLiteral("log in first"));
    const QHash<QString, QString> fields = LoginPage::formFields(request.body);
    const QString sessionCode = fields.value(QStringLiteral("sessioncode"));
    const SeedClassSession *session = m_seed.findSession(sessionCode);
    if (!session)
        return refuse(403, QStringLiteral("no such class session"));
    if (!loggedInUser.isEmpty() && !session->isMember(loggedInUser))
        return refuse(403, QStringLiteral("not a member of the class session"));
    const QString mode = fields.value(QStringLiteral("mode"));
    if (mode != QLatin1String("simple") && mode != QLatin1String("animated"))
        return refuse(400, QStringLiteral("unknown conversion mode"));
    const QString prefix = contentFolder(*session) + QLatin1Char('/');
    const QString path = fields.value(QStringLiteral("filepath"));
    if (!path.startsWith(prefix) || !isSafeFileName(path.mid(prefix.size())))
        return refuse(403, QStringLiteral("the document is outside the class session's content folder"));
    startConversion(*session, path.mid(prefix.size()), mode, loggedInUser);
    return HttpResponse::text(200, QByteArrayLiteral("OK"));
}

void ContentServlets::startConversion(const SeedClassSession &session, const QString &fileName, const QString &mode,
                                      const QString &requester)
{
    DocumentConverter::Job job;
    job.session = session.name();
    job.queue = session.name() + QLatin1Char('\n') + requester;
    job.objectName = session.name() + QLatin1Char('_') + progressObjectName(fileName, mode);
    job.mode = mode;
    const QString root = m_repository.folder();
    job.source = ContentRepository::inside(root, contentFolder(session) + QLatin1Char('/') + fileName).localPath;
    const QString converted =
        mode == QLatin1String("simple") ? QStringLiteral("/converted_simple/") : QStringLiteral("/converted_animated/");
    job.target = ContentRepository::inside(root, session.repositoryPath + converted + fileName).localPath;
    if (job.source.isEmpty() || job.target.isEmpty()) {
        m_store.serverWrite(job.session, job.objectName, kProgressKey, QStringLiteral("not_found#0/0"));
        return;
    }
    switch (m_converter.start(job)) {
    case DocumentConverter::Start::Queued:
        break;
    case DocumentConverter::Start::AlreadyThere:
        qCInfo(lcServerWeb).noquote() << fileName << "is being converted already";
        break;
    case DocumentConverter::Start::QueueFull:
        qCInfo(lcServerWeb).noquote() << fileName << "not converted: its uploader has too many documents waiting";
        m_store.serverWrite(job.session, job.objectName, kProgressKey, QStringLiteral("error#0/0"));
        break;
    }
}

} // namespace ozo::server
