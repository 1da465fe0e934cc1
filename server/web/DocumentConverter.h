#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

namespace ozo::server {

/// What one document may cost its conversion.
struct ConversionLimits
{
    int maxPages = 500;
    qint64 pageMs = 20000;
    qint64 documentMs = 180000;
};

/// Converts documents into slides off the event loop: one job per document and mode runs on a
/// worker thread, page by page, and each step comes back to the loop as a progress string
/// ("status#done/total") for the document's conversion progress object. A PDF becomes one PNG per
/// page ("slide-1.png", ...) fitted into the board; other types are not supported. Jobs wait in
/// queues of their own (one per class session and uploader), taken in turn, and no queue runs
/// more than one job at once, so one uploader's documents never hold back another's; a document
/// that takes too long a page, too long in all, or has too many pages ends in "error".
class DocumentConverter : public QObject
{
    Q_OBJECT
public:
    /// The board the slides are fitted into, in its own pixels.
    static constexpr int kBoardWidth = 800;
    static constexpr int kBoardHeight = 600;
    static constexpr int kWorkers = 2;
    /// Jobs one queue may hold, the running one included.
    static constexpr int kMaxQueued = 8;

    using Limits = ConversionLimits;

    struct Job
    {
        QString session;    ///< the class session the progress object belongs to
        QString objectName; ///< the progress object's full name
        QString source;     ///< the uploaded document on disk
        QString target;     ///< the folder that holds the slides once the job is done
        QString mode;       ///< "simple" or "animated"
        QString queue;      ///< whose turn it waits for: the session and the one who asked
    };

    /// Receives each step on the event loop: the job and the progress string.
    using Report = std::function<void(const Job &job, const QString &progress)>;
    /// The conversion of one job on a worker thread; the default renders with poppler.
    using Convert =
        std::function<QString(const Job &job, const QString &folder, const std::function<void(const QString &)> &step,
                              const std::atomic_bool &cancelled)>;

    enum class Start
    {
        Queued = 1,
        AlreadyThere, ///< a job for the same progress object waits or runs
        QueueFull,
    };

    explicit DocumentConverter(Report report, QObject *parent = nullptr);
    DocumentConverter(Report report, Limits limits, Convert convert = {}, QObject *parent = nullptr);
    /// Stops the running jobs after their current page and waits for them.
    ~DocumentConverter() override;

    Start start(const Job &job);
    bool isRunning(const QString &objectName) const { return m_jobs.contains(objectName); }

    /// The conversion itself, on the calling thread: writes the slides into folder and calls
    /// step with every progress string. Returns the last one.
    static QString convert(const Job &job, const QString &folder, const std::function<void(const QString &)> &step,
                           const std::atomic_bool &cancelled, const Limits &limits = Limits());
    /// The size a page of that size in points is drawn at to fit the board.
    static QSize fittedSize(const QSizeF &points);

private:
    /// Starts waiting jobs while workers are free, one queue after another.
    void schedule();
    void run(const Job &job);

    Report m_report;
    Limits m_limits;
    Convert m_convert;
    QThreadPool m_pool;
    std::shared_ptr<std::atomic_bool> m_cancelled = std::make_shared<std::atomic_bool>(false);
    QSet<QString> m_jobs; ///< progress objects of the jobs waiting or running
    QHash<QString, QQueue<Job>> m_queues;
    QList<QString> m_turns; ///< queues with waiting jobs, in the order they are served
    QSet<QString> m_runningQueues;
    int m_active = 0;
};

} // namespace ozo::server
