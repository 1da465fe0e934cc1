/*
 * Turns a queued document into a folder of PNG slides without holding up the event loop. start()
 * files a job under its queue and schedule() picks the next one. run() then hands it to a pool
 * thread, where convert() draws it page by page. The worker touches none of the scheduling state:
 * it posts progress strings to the converter's own thread, and an empty string posted last frees
 * the worker slot and calls schedule() again. The bookkeeping therefore needs no lock, provided
 * that start() is called on that same thread. The cancel flag is the one thing both sides share.
 */
#include "server/web/DocumentConverter.h"

#include "server/common/ServerLogging.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>

#include <poppler-qt6.h>

#include <cmath>

namespace ozo::server {

namespace {

// Joins a status and two counts, so ("converting_to_swf", 3, 12) gives "converting_to_swf#3/12".
// Steps without a page count pass 0 and 0.
QString progressText(const char *status, int done, int total)
{
    return QString::fromLatin1(status) + QLatin1Char('#') + QString::number(done) + QLatin1Char('/') +
           QString::number(total);
}

// What poppler's abort question reads while a page is drawn.
struct RenderClock
{
    const std::atomic_bool *cancelled;
    const QElapsedTimer *document;
    // Both limits are readings of the document clock, not durations from now: a page begun at
    // 30000 ms with 20000 ms allowed has 50000 here. convert() sets this one anew before each
    // page.
    qint64 pageEndMs;
    qint64 documentMs;

    static bool shouldAbort(const QVariant &payload)
    {
        // The payload carries the address of a RenderClock as a number, so that object must
        // outlive the render call that was given it.
        const auto *c = reinterpret_cast<const RenderClock *>(payload.value<quintptr>());
        const qint64 now = c->document->elapsed();
        return c->cancelled->load() || now > c->pageEndMs || now > c->documentMs;
    }
};

// The suffix alone proves nothing about the content, so the first five bytes are compared as well.
// A file that cannot be opened or is shorter than that counts as no PDF.
bool looksLikePdf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

} // namespace

DocumentConverter::DocumentConverter(Report report, QObject *parent)
    : DocumentConverter(std::move(report), Limits(), {}, parent)
{
}

DocumentConverter::DocumentConverter(Report report, Limits limits, Convert convert, QObject *parent)
    : QObject(parent), m_report(std::move(report)), m_limits(limits), m_convert(std::move(convert))
{
    // The default conversion captures the limits by value and not through this, so the worker
    // thread never reads a member of the converter.
    if (!m_convert) {
        m_convert = [limits](const Job &job, const QString &folder, const std::function<void(const QString &)> &step,
                             const std::atomic_bool &cancelled) {
            return DocumentConverter::convert(job, folder, step, cancelled, limits);
        };
    }
    m_pool.setMaxThreadCount(kWorkers);
}

DocumentConverter::~DocumentConverter()
{
    // The flag has to be set before the wait, or the wait would last until the running documents
    // are done. Jobs still in m_queues were never given to the pool and simply vanish. Once the
    // wait is over no worker can post to this object any more.
    m_cancelled->store(true);
    m_pool.waitForDone();
}

QSize DocumentConverter::fittedSize(const QSizeF &points)
{
    // A page without an area gives an invalid size, which convert() recognises with isEmpty() and
    // turns into an error.
    if (points.width() <= 0 || points.height() <= 0)
        return {};
    // The smaller ratio makes both sides fit. A page of 595 x 842 points has ratios of 1.34 and
    // 0.713, so it is drawn at 424 x 600. The lower bound of 1 keeps a very long, thin page from
    // rounding to a side of 0.
    const double scale = std::min(kBoardWidth / points.width(), kBoardHeight / points.height());
    return QSize(std::max(1, int(std::lround(points.width() * scale))),
                 std::max(1, int(std::lround(points.height() * scale))));
}

DocumentConverter::Start DocumentConverter::start(const Job &job)
{
    if (m_jobs.contains(job.objectName))
        return Start::AlreadyThere;
    QQueue<Job> &queue = m_queues[job.queue];
    // The running job has already left the queue, so it is added back for the count: one running
    // and seven waiting make eight, and the next is refused.
    if (queue.size() + (m_runningQueues.contains(job.queue) ? 1 : 0) >= kMaxQueued) {
        if (queue.isEmpty())
            m_queues.remove(job.queue);
        return Start::QueueFull;
    }
    m_jobs.insert(job.objectName);
    queue.enqueue(job);
    // A queue stands in m_turns once while it has waiting jobs, however many they are. Adding it
    // again for each job would give a busy queue more turns than the others.
    if (!m_turns.contains(job.queue))
        m_turns.append(job.queue);
    // Reported before schedule(), so that "waiting" comes ahead of anything the worker posts.
    m_report(job, progressText("waiting", 0, 0));
    schedule();
    return Start::Queued;
}

void DocumentConverter::schedule()
{
    while (m_active < kWorkers) {
        // The first queue in turn that runs nothing yet; it goes to the back once served.
        qsizetype pick = -1;
        // Queues with a running job are passed over but keep their place. With A holding two jobs
        // and B one, A's first and B's job start. If B ends first, its worker stays idle until A's
        // first job is done, as A may not run two at once.
        for (qsizetype i = 0; i < m_turns.size(); ++i) {
            if (!m_runningQueues.contains(m_turns.at(i))) {
                pick = i;
                break;
            }
        }
        if (pick < 0)
            return;
        const QString name = m_turns.takeAt(pick);
        QQueue<Job> &queue = m_queues[name];
        // The job is copied out first, because removing the emptied queue below destroys what the
        // reference points to.
        const Job job = queue.dequeue();
        if (queue.isEmpty())
            m_queues.remove(name);
        else
            m_turns.append(name);
        run(job);
    }
}

void DocumentConverter::run(const Job &job)
{
    ++m_active;
    m_runningQueues.insert(job.queue);
    // The posted steps may be handled long after they were sent, so they hold a guarded pointer
    // and their own copy of the job. The shared pointer to the flag likewise keeps it alive for
    // the worker.
    QPointer<DocumentConverter> self(this);
    const auto cancelled = m_cancelled;
    // Each step goes back to the loop as it happens; the empty text marks the job's end.
    const auto post = [self, job](const QString &progress) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, job, progress] {
                if (!self)
                    return;
                if (!progress.isEmpty()) {
                    self->m_report(job, progress);
                    return;
                }
                // Posted calls are handled in the order they were sent, so the job's progress has
                // been reported by now. The slot and the queue must be freed before schedule()
                // looks, or it would find both still taken and the waiting jobs would not start.
                self->m_jobs.remove(job.objectName);
                self->m_runningQueues.remove(job.queue);
                --self->m_active;
                self->schedule();
            },
            Qt::QueuedConnection);
    };
    const Convert convert = m_convert;
    m_pool.start([job, cancelled, post, convert] {
        const QFileInfo target(job.target);
        // A target "slides/doc" is built in "slides/.doc.converting". Being in the same parent
        // folder, it can be moved into place by a plain rename at the end.
        const QString staging =
            target.dir().filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".converting"));
        convert(job, staging, post, *cancelled);
        post(QString());
    });
}

QString DocumentConverter::convert(const Job &job, const QString &folder,
                                   const std::function<void(const QString &)> &step, const std::atomic_bool &cancelled,
                                   const Limits &limits)
{
    // Each failure takes the staging folder with it, including one left from an earlier run, and
    // reports its status as the last step with "#0/0".
    const auto fail = [&](const char *status) {
        QDir(folder).removeRecursively();
        const QString p = progressText(status, 0, 0);
        step(p);
        return p;
    };
    if (!QFileInfo(job.source).isFile())
        return fail("not_found");
    if (job.mode != QLatin1String("simple") ||
        QFileInfo(job.source).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0 ||
        !looksLikePdf(job.source))
        return fail("not_supported");
    step(progressText("initializing", 0, 0));
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(job.source);
    // A locked document needs a password, which a job has no field for, so it ends like an
    // unreadable one.
    if (!document || document->isLocked()) {
        qCInfo(lcServerWeb) << "cannot read" << QFileInfo(job.source).fileName() << "as a PDF";
        return fail("error");
    }
    const int pages = document->numPages();
    if (pages <= 0 || pages > limits.maxPages) {
        qCInfo(lcServerWeb) << QFileInfo(job.source).fileName() << "has" << pages << "pages; at most" << limits.maxPages
                            << "are converted";
        return fail("error");
    }
    QElapsedTimer documentClock;
    documentClock.start();
    RenderClock clock{&cancelled, &documentClock, 0, limits.documentMs};
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    // Slides left over from an interrupted run would otherwise be moved along with the new ones.
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder))
        return fail("error");
    for (int i = 0; i < pages; ++i) {
        if (cancelled.load() || documentClock.elapsed() > limits.documentMs) {
            if (!cancelled.load())
                qCInfo(lcServerWeb) << QFileInfo(job.source).fileName() << "took longer than" << limits.documentMs
                                    << "ms to convert; given up";
            return fail("error");
        }
        std::unique_ptr<Poppler::Page> page = document->page(i);
        if (!page)
            return fail("error");
        const QSizeF points = page->pageSizeF();
        const QSize size = fittedSize(points);
        if (size.isEmpty())
            return fail("error");
        // Poppler takes a resolution and not a size. There are 72 points to the inch, so 595
        // points drawn 424 pixels wide need about 51.3 dpi. The same value serves both axes, which
        // keeps the proportions.
        const double dpi = 72.0 * size.width() / points.width();
        clock.pageEndMs = documentClock.elapsed() + limits.pageMs;
        const QImage image =
            page->renderToImage(dpi, dpi, 0, 0, size.width(), size.height(), Poppler::Page::Rotate0, nullptr, nullptr,
                                &RenderClock::shouldAbort, QVariant::fromValue(quintptr(&clock)));
        // Poppler asks between drawing operations; one slow operation is caught once it is done.
        if (documentClock.elapsed() > clock.pageEndMs || documentClock.elapsed() > limits.documentMs) {
            qCInfo(lcServerWeb) << "page" << i + 1 << "of" << QFileInfo(job.source).fileName()
                                << "took too long to convert; given up";
            return fail("error");
        }
        if (image.isNull() || !image.save(QDir(folder).filePath(QStringLiteral("slide-%1.png").arg(i + 1)), "PNG"))
            return fail("error");
        step(progressText("converting_to_swf", i + 1, pages));
    }
    step(progressText("finalizing", pages, pages));
    // The slides replace an earlier conversion of the same document only once all of them exist,
    // so the availability check never counts a half-made folder.
    QDir(job.target).removeRecursively();
    // The rename does not overwrite an existing folder, which is why the earlier slides are
    // removed first.
    if (!QDir().rename(folder, job.target))
        return fail("error");
    const QString done = progressText("finished", pages, pages);
    step(done);
    return done;
}

} // namespace ozo::server
