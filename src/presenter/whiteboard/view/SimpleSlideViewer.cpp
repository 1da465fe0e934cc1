/*
 * Loads one slide image at a time, from the network or a local file, and paints it or a notice in
 * its place. A page or document change reaches changePageStep, which builds the file name, has it
 * resolved and passes the location to load; each attempt that is not cancelled ends in succeeded
 * or failedLoad. failedLoad starts a timer that goes back through changePageStep, so a retry takes
 * the same path as a first request. m_reply and m_retryTimer hold the work in progress, and cancel
 * clears both before a new load starts.
 */
#include "presenter/whiteboard/view/SimpleSlideViewer.h"

#include "core/util/Scheduler.h"
#include "core/util/pathresolve/IPathResolve.h"
#include "core/util/pathresolve/PathResolverFactory.h"
#include "presenter/whiteboard/WhiteboardLogging.h"
#include "presenter/whiteboard/view/SlidePaths.h"

#include "core/framework/HttpService.h"
#include <QFile>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>

namespace {
// A converted slide is a page image; anything far larger is not one.
constexpr qint64 kMaxSlideBytes = 64 * 1024 * 1024;
} // namespace

SimpleSlideViewer::SimpleSlideViewer(QQuickItem *parent) : SlideViewer(parent)
{
    showPreloader();
}

// The timer callbacks capture this, so a pending one has to be stopped before the object goes.
SimpleSlideViewer::~SimpleSlideViewer()
{
    cancel();
}

int SimpleSlideViewer::retryDelayMs(int failures)
{
    if (failures <= 1)
        return FIRST_RETRY_MS;
    // The wait doubles with each failure: 2 give 2000 ms, 5 give 16000, and 6 would give 32000 but
    // are held to 30000. Capping the shift at 5 keeps a long row of failures from overflowing the
    // int.
    const int shift = std::min(failures - 1, 5);
    return std::min(FIRST_RETRY_MS << shift, LONGEST_RETRY_MS);
}

void SimpleSlideViewer::setDocumentSource(const QString &source)
{
    if (source != m_documentSource) {
        // Set before the base call, which runs changePageStep when there is a model; without the
        // flag a new document at the same page would not be loaded.
        m_forceReload = true;
        m_failures = 0;
    }
    SlideViewer::setDocumentSource(source);
}

void SimpleSlideViewer::changePageStep(int page, int step)
{
    // A change of step alone loads nothing.
    if (page == m_page && !m_forceReload)
        return;
    // A retry comes in with the page unchanged, so its count goes on growing; another page starts
    // again from zero.
    if (page != m_page)
        m_failures = 0;
    m_page = page;
    m_step = step;
    m_forceReload = false;
    const auto file = slidepaths::simpleSlideFile(m_documentSource, page);
    if (!file) {
        qCWarning(lcWhiteboard) << "refused the slide of page" << page << "of a document name";
        // Ends the load of the previous page too, so that its late reply cannot put the old
        // picture up. No retry is started for a refused name.
        cancel();
        m_location.clear();
        Q_EMIT requested();
        showPreloader();
        return;
    }
    load(PathResolverFactory::getPathResolve()->resolvePath(PathResolverFactory::SIMPLE_CONTENT, *file));
}

void SimpleSlideViewer::showPreloader()
{
    setViewerState(m_failures >= FAILURES_BEFORE_UNAVAILABLE ? UNAVAILABLE : PRELOADER);
    setDocumentSize(PRELOADER_WIDTH, PRELOADER_HEIGHT);
    // Comes last because it emits laidOut, whose listeners then find the state and document size
    // already set.
    setViewerSize(PRELOADER_WIDTH, PRELOADER_HEIGHT);
}

void SimpleSlideViewer::cancel()
{
    if (m_retryTimer)
        Scheduler::instance().stopTimer(m_retryTimer);
    m_retryTimer = 0;
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        // abort() emits finished at once. With the field cleared and the connection cut first, a
        // cancelled load does not come back as a failure and start a retry.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void SimpleSlideViewer::load(const QString &location)
{
    cancel();
    m_location = location;
    ++m_loads;
    Q_EMIT requested();
    showPreloader();
    if (location.isEmpty()) {
        failedLoad(QStringLiteral("no location"));
        return;
    }
    const QUrl url(location);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // Through the program's one network access, which carries the login's session cookie to
        // the web host that issued it.
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        m_reply = HttpService::network()->get(request);
        QNetworkReply *reply = m_reply;
        connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
        return;
    }
    // A recording unpacked on this machine.
    const QString path = scheme == QLatin1String("file") ? url.toLocalFile() : location;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSlideBytes) {
        // Reported on the next turn, as a network failure would be.
        m_retryTimer = Scheduler::instance().startTimer(0, false, [this] {
            // Zeroed before failedLoad runs, since that stores the id of the retry timer in the
            // same field.
            m_retryTimer = 0;
            failedLoad(QStringLiteral("cannot read the file"));
        });
        return;
    }
    const QImage image = QImage::fromData(file.readAll());
    // The image is decoded already but delivered on the next turn, so loaded() comes after load()
    // has returned, and cancel() can still drop it through the timer id.
    m_retryTimer = Scheduler::instance().startTimer(0, false, [this, image] {
        m_retryTimer = 0;
        if (image.isNull())
            failedLoad(QStringLiteral("not an image"));
        else
            succeeded(image);
    });
}

void SimpleSlideViewer::finished(QNetworkReply *reply)
{
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        failedLoad(reply->errorString());
        return;
    }
    // One byte past the limit tells a body of exactly 64 MiB, which is accepted, from a longer
    // one, which becomes a null image and counts as a failure.
    const QByteArray bytes = reply->read(kMaxSlideBytes + 1);
    const QImage image = bytes.size() > kMaxSlideBytes ? QImage() : QImage::fromData(bytes);
    if (image.isNull()) {
        failedLoad(QStringLiteral("not an image"));
        return;
    }
    succeeded(image);
}

void SimpleSlideViewer::succeeded(const QImage &image)
{
    m_failures = 0;
    m_image = image;
    setViewerState(MAIN);
    setDocumentSize(image.width(), image.height());
    setViewerSize(image.width(), image.height());
    Q_EMIT loaded();
}

void SimpleSlideViewer::failedLoad(const QString &why)
{
    // Raised first, since both the delay and the notice depend on it: the third failure waits 4000
    // ms and already shows the unavailable text.
    ++m_failures;
    const int delay = retryDelayMs(m_failures);
    qCInfo(lcWhiteboard) << "slide of page" << m_page << "not loaded:" << why << "- again in" << delay << "ms";
    m_image = QImage();
    showPreloader();
    Q_EMIT failed();
    // One timer: the retry asks for the page and document current when it fires.
    m_retryTimer = Scheduler::instance().startTimer(delay, false, [this] {
        m_retryTimer = 0;
        // The page is still the same, so without the flag changePageStep would return at once.
        m_forceReload = true;
        changePageStep(m_page, m_step);
    });
}

void SimpleSlideViewer::paint(QPainter *painter)
{
    if (viewerState() == MAIN && !m_image.isNull()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(boundingRect(), m_image);
        return;
    }
    paintMessage(painter, viewerState() == UNAVAILABLE ? notAvailableText() : loadingText());
}
