/*
 * Keeps one recorded stream in step with the playback clock. A stream name from the model leads to
 * a local file or a download, and either becomes the display's source. Clock events and a periodic
 * check then compare the clock's position with the display's time, and seek when they differ too
 * much or close the holder when the position lies outside the file. Two flags join these paths:
 * one says the holder is closed, the other marks a pause as wanted so that it is not undone.
 */
#include "media/view/PlaybackVideoHolder.h"

#include "core/framework/HttpService.h"
#include "core/seams/PlaybackHooks.h"
#include "core/util/Scheduler.h"
#include "core/util/Timer.h"
#include "core/util/pathresolve/IPathResolve.h"
#include "core/util/pathresolve/PathResolverFactory.h"
#include "media/MediaLogging.h"
#include "media/events/MediaEvent.h"
#include "media/model/UserMediaModel.h"
#include "media/vo/MediaType.h"
#include "playback/events/PlaybackEvent.h"
#include "playback/model/PlaybackModel.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QTemporaryFile>

#include <cmath>

using State = RecordedStreamPlayer::State;

// This text counts as no stream, just like an empty name.
static const QString kNoStream = QStringLiteral("null");

bool PlaybackVideoHolder::isSafeStreamName(const QString &name)
{
    // The two dots are refused anywhere in the name, so "a..b" fails as well as "../a".
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name) {
        // The category test adds the control characters from 0x80 to 0x9f, which the two
        // comparisons leave out.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

PlaybackVideoHolder::PlaybackVideoHolder(QQuickItem *parent)
    : QQuickPaintedItem(parent), m_display(new RecordedStreamPlayer(this)),
      m_syncTimer(new Timer(SYNC_INTERVAL_MS, false, this))
{
    setAntialiasing(true);
    setFillColor(Qt::transparent);
    connect(m_syncTimer, &Timer::timeout, this, &PlaybackVideoHolder::driftCheck);
    connect(m_display, &RecordedStreamPlayer::stateChanged, this, &PlaybackVideoHolder::displayStateChanged);
    connect(m_display, &RecordedStreamPlayer::pictureChanged, this, [this] { QQuickPaintedItem::update(); });
    connect(m_display, &RecordedStreamPlayer::videoSizeChanged, this, &PlaybackVideoHolder::followVideoSize);

    // Made by its video holder in C++, so it follows the clock from here.
    PlaybackModel *clock = PlaybackModel::getInstance();
    clock->addEventListener(
        PlaybackEvent::PLAY,
        [this](Event &) {
            // The clock counts its time from here again.
            m_lastSeekWallMs = Scheduler::instance().nowMs();
            // Must follow the new time stamp: holderPlay reads it through position(), and an old
            // one would put the stream up to a tick too far ahead.
            holderPlay();
        },
        this);
    clock->addEventListener(
        PlaybackEvent::PAUSE, [this](Event &) { pause(); }, this);
    clock->addEventListener(
        PlaybackEvent::CLOSE, [this](Event &) { holderClose(); }, this);
    clock->addEventListener(
        PlaybackEvent::SEEK, [this](Event &) { m_lastSeekWallMs = Scheduler::instance().nowMs(); }, this);
}

PlaybackVideoHolder::~PlaybackVideoHolder()
{
    // The order matters: abort() emits finished, which would call fetched() on an object being
    // destroyed if the link and m_reply were still in place.
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
    }
    if (PlaybackModel *clock = PlaybackModel::existingInstance())
        clock->removeEventListeners(this);
    if (m_model)
        m_model->removeEventListener(m_modelListener);
}

bool PlaybackVideoHolder::syncing() const
{
    return m_syncTimer->isActive();
}

void PlaybackVideoHolder::setMediaType(const QString &type)
{
    if (m_mediaType == type)
        return;
    m_mediaType = type;
    setState(type);
    Q_EMIT mediaTypeChanged();
    QQuickPaintedItem::update();
}

void PlaybackVideoHolder::setClosed(bool closed)
{
    if (m_closed == closed)
        return;
    m_closed = closed;
    Q_EMIT closedChanged();
}

void PlaybackVideoHolder::setModel(UserMediaModel *model)
{
    if (m_model)
        m_model->removeEventListener(m_modelListener);
    m_modelListener = 0;
    m_model = model;
    Q_EMIT modelChanged();
    if (!model)
        return;
    m_modelListener = model->addEventListener(
        MediaEvent::STREAM_NAME_CHANGED, [this](Event &) { updateStream(); }, this);
    // The model may already carry a name, for which no change event would come.
    updateStream();
}

void PlaybackVideoHolder::pause()
{
    m_syncTimer->stop();
    // Set before the display pauses, because displayStateChanged answers a Paused state with
    // holderPlay unless this flag is set.
    m_correctPause = true;
    if (m_display->hasSource())
        m_display->pause();
}

void PlaybackVideoHolder::holderPlay()
{
    // Places the display at the clock's position before it starts to play.
    driftCheck();
    // Cleared only after driftCheck, which can end in holderClose and set the flag again.
    m_correctPause = false;
    m_syncTimer->start();
    if (m_display->hasSource())
        m_display->play();
}

void PlaybackVideoHolder::holderClose()
{
    m_correctPause = true;
    setClosed(true);
    // The display keeps its source; the drift check goes on.
    m_display->stop();
}

void PlaybackVideoHolder::updateStream()
{
    // Closing first means that each early return below leaves the holder closed.
    holderClose();
    const QString name = m_model ? m_model->streamName() : QString();
    if (name.isEmpty() || name == kNoStream)
        return;
    // An unchanged name keeps its source, so the file is neither resolved nor fetched again.
    if (name != m_streamName) {
        holderClose();
        takeStream(name);
    }
    // No file for the stream: the holder stays closed.
    if (!m_display->hasSource())
        return;
    setClosed(false);
    PlaybackModel *clock = PlaybackModel::getInstance();
    // With the clock standing, the stream is not placed here; the drift check in the next
    // holderPlay does that.
    if (clock->isPlaying()) {
        const double at = position();
        if (std::isnan(at))
            m_display->stop();
        else
            seekTo(at);
    }
}

void PlaybackVideoHolder::takeStream(const QString &name)
{
    m_streamName = name;
    Q_EMIT streamNameChanged();
    // A fetch of the previous stream ends here; its reply reports to no one.
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_fetching.reset();
    if (name.isEmpty() || name == kNoStream) {
        holderClose();
        return;
    }
    // A recorded name goes into a path or an address: it must stay one plain file name.
    QString location;
    if (isSafeStreamName(name))
        location = PathResolverFactory::getPathResolve()->resolvePath(PathResolverFactory::MEDIA,
                                                                      name + QStringLiteral(".flv"));
    else
        qCWarning(lcMedia) << "a recorded stream name that is no plain file name is refused";
    // Anything that is not a web address goes to useLocalFile, including the empty location of a
    // refused name, which closes the holder and clears the source.
    if (location.startsWith(QLatin1String("https://")) || location.startsWith(QLatin1String("http://"))) {
        // The display must let go of an earlier temporary file now, because fetched() deletes that
        // file when it replaces m_download.
        m_display->setSource(QString());
        fetch(location);
        // Open although there is no source yet: fetched() takes the stream up only if the holder
        // is not closed by then.
        setClosed(false);
        return;
    }
    useLocalFile(location);
}

void PlaybackVideoHolder::useLocalFile(const QString &path)
{
    const QFileInfo file(path);
    bool inside = false;
    if (!path.isEmpty() && file.isFile()) {
        // The file itself, links followed, must lie in the unpacked package.
        const QString root = QDir(PlaybackHooks::offlineBaseFile()).canonicalPath();
        const QString real = file.canonicalFilePath();
        // The added slash keeps out neighbours: with the root "/pkg", "/pkg/a.flv" passes and
        // "/pkg2/a.flv" does not. A missing root gives an empty path, and without the first test
        // each absolute path would then match.
        inside = !root.isEmpty() && real.startsWith(root + QLatin1Char('/'));
        if (!inside)
            qCWarning(lcMedia) << "a recorded stream outside the recording is refused";
    }
    if (!inside) {
        holderClose();
        m_display->setSource(QString());
        return;
    }
    m_display->setSource(file.canonicalFilePath());
    setClosed(false);
}

void PlaybackVideoHolder::fetch(const QString &address)
{
    QNetworkRequest request{QUrl(address)};
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_fetching = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("quilo-stream-XXXXXX.flv")));
    if (!m_fetching->open()) {
        qCWarning(lcMedia) << "no room for a recorded stream";
        m_fetching.reset();
        return;
    }
    QNetworkReply *reply = HttpService::network()->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        // Ignores data of a replaced fetch, or data that comes after the file was dropped.
        if (reply != m_reply || !m_fetching)
            return;
        // The waiting bytes are counted before they are written, so a chunk that would cross the
        // limit does not reach the disk here.
        if (m_fetching->size() + reply->bytesAvailable() > MAX_DOWNLOAD_BYTES) {
            qCWarning(lcMedia) << "a recorded stream larger than allowed is not fetched";
            // Dropped before the abort, whose finished signal leads into fetched(): without a
            // file, that takes its failure branch and clears m_reply.
            m_fetching.reset();
            reply->abort();
            return;
        }
        m_fetching->write(reply->readAll());
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { fetched(reply); });
}

void PlaybackVideoHolder::fetched(QNetworkReply *reply)
{
    // Comes before the test below so that a reply which is no longer current is deleted too.
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only a plain 200 is accepted, as another status may come with an error page or a part of the
    // file.
    if (!m_fetching || reply->error() != QNetworkReply::NoError || status != 200) {
        qCWarning(lcMedia) << "a recorded stream could not be fetched:" << status << reply->errorString();
        m_fetching.reset();
        return;
    }
    // Takes the bytes left since the last readyRead and flushes them, because the display opens
    // the file by name and would miss buffered data.
    m_fetching->write(reply->readAll());
    m_fetching->flush();
    // The temporary file is removed with its object, so m_download must hold it for as long as the
    // display plays it.
    m_download = std::move(m_fetching);
    m_display->setSource(m_download->fileName());
    // The clock went on while the file came: take up the stream at its position now.
    if (m_closed)
        return;
    // A holder that was closed in the meantime does not get here; driftCheck seeks for it, since
    // it does so whenever the holder is closed.
    PlaybackModel *clock = PlaybackModel::getInstance();
    const double at = position();
    if (!std::isnan(at))
        seekTo(at);
    if (clock->isPlaying() && !m_correctPause)
        m_display->play();
}

double PlaybackVideoHolder::position() const
{
    PlaybackModel *clock = PlaybackModel::getInstance();
    double at = clock->getStreamPosition(m_streamName);
    if (std::isnan(at))
        return at;
    // Between two ticks the clock's position stands still while its time runs on: the stream is
    // placed where the clock will be, so the picture keeps within a tick of it.
    if (clock->running() && clock->isPlaying()) {
        // With a clock position of 12000 and a stamp 30 ms old, the result is 12030, provided a
        // tick is at least that long. The clamp limits a late tick to one tick's advance and turns
        // a wall clock that stepped back into 0.
        const qint64 since = Scheduler::instance().nowMs() - m_lastSeekWallMs;
        at += double(std::clamp<qint64>(since, 0, PlaybackModel::kTickMs));
    }
    return at;
}

void PlaybackVideoHolder::driftCheck()
{
    const double at = position();
    // Tested first because comparisons with NaN are false, so the drift test below would not
    // notice a missing start.
    if (std::isnan(at)) {
        m_display->stop();
        return;
    }
    // A holder closed for a position outside the file takes the stream up once the clock is in it.
    if (m_closed || std::abs(at - double(m_display->currentTimeMs())) > double(MAX_DRIFT_MS))
        seekTo(at);
}

void PlaybackVideoHolder::seekTo(double positionMs)
{
    if (!m_display->hasSource())
        return;
    // Truncation goes towards zero, so -0.4 becomes 0 and still lies inside the file.
    const qint64 at = qint64(std::trunc(positionMs));
    const qint64 duration = m_display->durationMs();
    // With a duration of 60000, position 60500 closes the holder. A duration of 0 counts as not
    // known yet, and then only negative positions are refused.
    if (at < 0 || (duration > 0 && at > duration)) {
        holderClose();
        return;
    }
    // Reopened before play(), because displayStateChanged stops a display that starts playing
    // while the holder is closed.
    setClosed(false);
    m_display->seek(at);
    if (PlaybackModel::getInstance()->isPlaying())
        m_display->play();
}

void PlaybackVideoHolder::displayStateChanged()
{
    switch (m_display->state()) {
    case State::Playing:
        // This happens when holderPlay starts the display although its drift check has just closed
        // the holder.
        if (m_closed) {
            holderClose();
            return;
        }
        followVideoSize();
        // Starting may have taken time, so the position is compared again.
        driftCheck();
        m_display->play();
        break;
    case State::Paused:
        // A pause that was not asked for through pause() or holderClose() is undone.
        if (!m_correctPause)
            holderPlay();
        break;
    default:
        break;
    }
}

void PlaybackVideoHolder::followVideoSize()
{
    const QSize size = m_display->videoSize();
    // Until a video size is known, the implicit size stays as it was.
    if (size.isEmpty())
        return;
    setImplicitSize(size.width(), size.height());
}

void PlaybackVideoHolder::paint(QPainter *painter)
{
    const QImage picture = m_display->picture();
    // In audio mode the display plays on and only its picture is left out.
    if (picture.isNull() || m_mediaType != MediaType::VIDEO)
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(QRectF(0, 0, width(), height()), picture);
}
