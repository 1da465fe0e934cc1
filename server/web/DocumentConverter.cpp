#include "server/web/DocumentConverter.h"

#include "server/common/ServerLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>

#include <poppler-qt6.h>

#include <cmath>

namespace ozo::server {

namespace {

QString progressText(const char *status, int done, int total)
{
    return QString::fromLatin1(status) + QLatin1Char('#') + QString::number(done) + QLatin1Char('/') +
           QString::number(total);
}

bool looksLikePdf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

} // namespace

DocumentConverter::DocumentConverter(Report report, QObject *parent) : QObject(parent), m_report(std::move(report))
{
    // Two documents convert side by side; more wait their turn in the pool.
    m_pool.setMaxThreadCount(2);
}

DocumentConverter::~DocumentConverter()
{
    m_cancelled->store(true);
    m_pool.waitForDone();
}

QSize DocumentConverter::fittedSize(const QSizeF &points)
{
    if (points.width() <= 0 || points.height() <= 0)
        return {};
    const double scale = std::min(kBoardWidth / points.width(), kBoardHeight / points.height());
    return QSize(std::max(1, int(std::lround(points.width() * scale))),
                 std::max(1, int(std::lround(points.height() * scale))));
}

bool DocumentConverter::start(const Job &job)
{
    if (m_running.contains(job.objectName))
        return false;
    m_running.insert(job.objectName, true);
    QPointer<DocumentConverter> self(this);
    const auto cancelled = m_cancelled;
    // Each step goes back to the loop as it happens; the empty text marks the job's end.
    const auto post = [self, job](const QString &progress) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, job, progress] {
                if (!self)
                    return;
                if (progress.isEmpty())
                    self->m_running.remove(job.objectName);
                else
                    self->m_report(job, progress);
            },
            Qt::QueuedConnection);
    };
    m_report(job, progressText("waiting", 0, 0));
    m_pool.start([job, cancelled, post] {
        const QFileInfo target(job.target);
        const QString staging =
            target.dir().filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".converting"));
        convert(job, staging, post, *cancelled);
        post(QString());
    });
    return true;
}

QString DocumentConverter::convert(const Job &job, const QString &folder,
                                   const std::function<void(const QString &)> &step, const std::atomic_bool &cancelled)
{
    const auto fail = [&](const char *status) {
        QDir(folder).removeRecursively();
        const QString p = progressText(status, 0, 0);
        step(p);
        return p;
    };
    if (!QFileInfo(job.source).isFile())
        return fail("not_found");
    if (job.mode != QLatin1String("simple") || QFileInfo(job.source).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0 ||
        !looksLikePdf(job.source))
        return fail("not_supported");
    step(progressText("initializing", 0, 0));
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(job.source);
    if (!document || document->isLocked()) {
        qCInfo(lcServerWeb) << "cannot read" << QFileInfo(job.source).fileName() << "as a PDF";
        return fail("error");
    }
    const int pages = document->numPages();
    if (pages <= 0 || pages > kMaxPages)
        return fail("error");
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder))
        return fail("error");
    for (int i = 0; i < pages; ++i) {
        if (cancelled.load())
            return fail("error");
        std::unique_ptr<Poppler::Page> page = document->page(i);
        if (!page)
            return fail("error");
        const QSizeF points = page->pageSizeF();
        const QSize size = fittedSize(points);
        if (size.isEmpty())
            return fail("error");
        const double dpi = 72.0 * size.width() / points.width();
        const QImage image = page->renderToImage(dpi, dpi, 0, 0, size.width(), size.height());
        if (image.isNull() ||
            !image.save(QDir(folder).filePath(QStringLiteral("slide-%1.png").arg(i + 1)), "PNG"))
            return fail("error");
        step(progressText("converting_to_swf", i + 1, pages));
    }
    step(progressText("finalizing", pages, pages));
    // The slides replace an earlier conversion of the same document only once all of them exist,
    // so the availability check never counts a half-made folder.
    QDir(job.target).removeRecursively();
    if (!QDir().rename(folder, job.target))
        return fail("error");
    const QString done = progressText("finished", pages, pages);
    step(done);
    return done;
}

} // namespace ozo::server
