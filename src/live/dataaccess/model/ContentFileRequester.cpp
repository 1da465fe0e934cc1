#include "live/dataaccess/model/ContentFileRequester.h"

#include "core/alert/Alert.h"
#include "core/eventmanager/BaseModuleEvent.h"
#include "core/framework/HttpService.h"
#include "core/model/GlobalModel.h"
#include "core/util/Scheduler.h"
#include "core/vo/ClassSession.h"
#include "core/vo/Configuration.h"
#include "core/vo/File.h"
#include "core/vo/User.h"
#include "live/dataaccess/events/CheckContentEvent.h"
#include "live/dataaccess/hooks/ContentHooks.h"
#include "live/dataaccess/hooks/IPresenterContent.h"
#include "live/progress/ProgressLogging.h"
#include "live/progress/consts/ConvertStatus.h"
#include "live/progress/events/CheckContentResultEvent.h"
#include "live/progress/model/ContentProgressModel.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QtNumeric>

namespace {

const QString kPanelChanged = QStringLiteral("panel_changed");

QHttpPart textPart(const QString &name, const QString &value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QString(QStringLiteral("form-data; name=\"") + name + QLatin1Char('"')).toUtf8());
    part.setBody(value.toUtf8());
    return part;
}

QUrl serverUrl(const QString &path)
{
    GlobalModel *global = GlobalModel::getInstance();
    return QUrl(global->protocol() + QStringLiteral("//") + global->host() + path);
}

} // namespace

ContentFileRequester::ContentFileRequester(QObject *parent) : QObject(parent) {}

ContentFileRequester::~ContentFileRequester()
{
    if (m_upload)
        m_upload->abort();
}

EventDispatcher *ContentFileRequester::model() const
{
    return m_model.data();
}

bool ContentFileRequester::isAcceptableFileName(const QString &name)
{
    if (name.isEmpty() || name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name) {
        // A quote or a line end would also end the upload's part header early.
        if (c == QLatin1Char('*') || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('"') ||
            c.unicode() < 0x20)
            return false;
    }
    return true;
}

void ContentFileRequester::existingFileSelected(File *file)
{
    if (!file)
        return;
    const double size = file->size();
    m_fileSize = qIsNaN(size) || size < 0 ? 0 : size;
    begin(SELECT_MODE, file->name());
}

void ContentFileRequester::fileUploadSelected(const QString &localFile)
{
    m_localFile = localFile;
    m_fileSize = double(QFileInfo(localFile).size());
    begin(UPLOADE_MODE, QFileInfo(localFile).fileName());
}

bool ContentFileRequester::begin(const QString &mode, const QString &fileName)
{
    if (!isAcceptableFileName(fileName)) {
        qCInfo(lcProgress) << "refusing a file whose name cannot travel as content";
        Alert::show(INVALID_FILE_NAME);
        return false;
    }
    IPresenterContent *presenter = ContentHooks::presenter();
    if (!presenter || !presenter->presenterEvents()) {
        qCWarning(lcProgress) << "no presenter area to put the content on";
        return false;
    }
    const int tab = m_targetTab >= 0 ? m_targetTab : presenter->currentTabIndex();
    if (m_targetTab >= 0 && !presenter->isOpenPlaceholder(tab)) {
        qCInfo(lcProgress) << "tab" << tab << "is no open placeholder any more; the document is not put on it";
        return false;
    }
    m_mode = mode;
    m_fileName = fileName;
    qCDebug(lcProgress) << "putting" << fileName << "on tab" << tab;
    m_panelSource = presenter->presenterEvents();
    // Kept by the presenter area until its whiteboard is known.
    setParent(m_panelSource);
    m_panelListener = m_panelSource->addEventListener(
        kPanelChanged, [this](Event &) { onPanelChanged(); }, this);
    presenter->changePanelBackground(tab, m_convertMode, fileName);
    return true;
}

void ContentFileRequester::onPanelChanged()
{
    IPresenterContent *presenter = ContentHooks::presenter();
    EventDispatcher *whiteboard = nullptr;
    if (presenter && m_targetTab >= 0) {
        whiteboard = presenter->whiteboardAt(m_targetTab);
        // A change of the current tab came first; the background has not come back yet.
        if (!whiteboard && presenter->isOpenPlaceholder(m_targetTab))
            return;
    } else if (presenter) {
        whiteboard = presenter->currentWhiteboard();
    }
    if (m_panelSource)
        m_panelSource->removeEventListener(m_panelListener);
    m_panelListener = 0;
    qCDebug(lcProgress) << "background applied for" << m_fileName;
    if (!whiteboard) {
        qCDebug(lcProgress) << "the current tab is not a whiteboard; nothing more to do";
        return;
    }
    m_model = whiteboard;
    setParent(whiteboard);
    if (m_mode == SELECT_MODE) {
        whiteboard->addEventListener(
            CheckContentResultEvent::CHECK_CONTENT_RESULT,
            [this](Event &e) {
                if (const auto *r = e.as<CheckContentResultEvent>())
                    checkContentResult(r->checkContentResult);
            },
            this);
        if (!CheckContentEvent(m_fileName, m_convertMode, whiteboard).dispatch())
            qCWarning(lcProgress) << "nothing checks the availability of content";
        return;
    }
    freshProgress(ConvertStatus::UPLOADING, qint64(m_fileSize), [this] {
        IPresenterContent *p = ContentHooks::presenter();
        if (!p || !m_model)
            return;
        p->fileReadyChanged(p->whiteboardIndex(m_model), 0);
        startUpload();
    });
}

void ContentFileRequester::checkContentResult(double result)
{
    qCDebug(lcProgress) << "availability of the chosen document:" << result;
    IPresenterContent *presenter = ContentHooks::presenter();
    if (!presenter || !m_model)
        return;
    if (result > 0) {
        presenter->fileReadyChanged(presenter->whiteboardIndex(m_model), result);
        return;
    }
    // Nobody uploads a stored document: it waits for its conversion.
    freshProgress(ConvertStatus::WAITING, 0, [this, result] {
        IPresenterContent *p = ContentHooks::presenter();
        if (!p || !m_model)
            return;
        p->fileReadyChanged(p->whiteboardIndex(m_model), result);
        convert(m_fileName);
    });
}

void ContentFileRequester::freshProgress(const QString &status, qint64 size, std::function<void()> next)
{
    ContentProgressModel *progress = ContentProgressModel::getProgressModelByConvertMode(m_fileName, m_convertMode);
    if (!progress)
        return;
    progress->updateUploadProgress(ContentProgressModel::getProgressString(status, 0, size));
    QPointer<ContentFileRequester> self(this);
    auto later = [self, next = std::move(next)] {
        Scheduler::instance().callLater([self, next] {
            if (self)
                next();
        });
    };
    if (progress->connected()) {
        later();
        return;
    }
    // The fresh text goes out when the object opens; the tab is announced only after it.
    auto id = std::make_shared<int>(0);
    *id = progress->addEventListener(
        BaseModuleEvent::CONNECT,
        [progress, id, later](Event &) {
            progress->removeEventListener(*id);
            later();
        },
        this);
}

ContentProgressModel *ContentFileRequester::progressModel() const
{
    IPresenterContent *presenter = ContentHooks::presenter();
    ContentProgressModel *progress = presenter && m_model ? presenter->progressModel(m_model) : nullptr;
    return progress ? progress : ContentProgressModel::getProgressModelByConvertMode(m_fileName, m_convertMode);
}

void ContentFileRequester::startUpload()
{
    GlobalModel *global = GlobalModel::getInstance();
    ClassSession *session = global->session();
    Configuration *configuration = global->configuration();
    User *user = global->currentUser();
    auto file = std::make_unique<QFile>(m_localFile);
    if (!session || !configuration || !user || !file->open(QIODevice::ReadOnly)) {
        qCWarning(lcProgress) << "cannot start the upload";
        onUploadFinished();
        return;
    }
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const QVariant version = configuration->version();
    form->append(textPart(QStringLiteral("uploader"), user->username()));
    form->append(textPart(QStringLiteral("uploadPath"), session->repositoryPath()));
    form->append(textPart(QStringLiteral("contentType"), QStringLiteral("resource")));
    form->append(textPart(QStringLiteral("sessionCode"), session->getName()));
    // The configuration never fills the version; an unset one goes out as the word null.
    form->append(textPart(QStringLiteral("version"),
                          version.isValid() && !version.isNull() ? version.toString() : QStringLiteral("null")));
    form->append(textPart(QStringLiteral("action"), QStringLiteral("convert")));
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QString(QStringLiteral("form-data; name=\"") + session->repositoryPath() +
                               QStringLiteral("/contents\"; filename=\"") + m_fileName + QLatin1Char('"'))
                           .toUtf8());
    filePart.setBodyDevice(file.get());
    file.release()->setParent(form);
    form->append(filePart);

    QNetworkRequest request(serverUrl(configuration->uploadURL()));
    m_upload = HttpService::network()->post(request, form);
    form->setParent(m_upload);
    connect(m_upload, &QNetworkReply::uploadProgress, this, &ContentFileRequester::onUploadProgress);
    connect(m_upload, &QNetworkReply::finished, this, &ContentFileRequester::onUploadFinished);
}

void ContentFileRequester::onUploadProgress(qint64 sent, qint64 total)
{
    IPresenterContent *presenter = ContentHooks::presenter();
    if (!presenter || !m_model || total <= 0 || sent >= total)
        return;
    presenter->setBackgroundFileNotAvailable(m_model);
    if (ContentProgressModel *progress = progressModel())
        progress->updateUploadProgress(ContentProgressModel::getProgressString(ConvertStatus::UPLOADING, sent, total));
}

void ContentFileRequester::onUploadFinished()
{
    QNetworkReply *reply = m_upload.data();
    const bool ok = reply && reply->error() == QNetworkReply::NoError;
    if (reply)
        reply->deleteLater();
    m_upload.clear();
    if (!ok) {
        qCInfo(lcProgress) << "the upload failed:" << (reply ? reply->errorString() : QStringLiteral("not started"));
        // Everyone following the document sees the failure, not an upload that never ends.
        if (ContentProgressModel *progress = progressModel())
            progress->updateUploadProgress(ContentProgressModel::getProgressString(ConvertStatus::ERROR, 0, 0));
        Alert::show(UPLOAD_FAILED);
    }
    Q_EMIT uploadEnded(ok);
}

void ContentFileRequester::convert(const QString &fileName)
{
    GlobalModel *global = GlobalModel::getInstance();
    ClassSession *session = global->session();
    Configuration *configuration = global->configuration();
    if (!session || !configuration)
        return;
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("filepath"),
                      QString::fromLatin1(QUrl::toPercentEncoding(session->repositoryPath() +
                                                                  QStringLiteral("/contents/") + fileName)));
    form.addQueryItem(QStringLiteral("mode"), QString::fromLatin1(QUrl::toPercentEncoding(m_convertMode)));
    form.addQueryItem(QStringLiteral("sessioncode"), QString::fromLatin1(QUrl::toPercentEncoding(session->getName())));
    QNetworkRequest request(serverUrl(configuration->convertURL()));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
    QNetworkReply *reply = HttpService::network()->post(request, form.toString(QUrl::FullyEncoded).toUtf8());
    // The servlet's answer is not read.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}
