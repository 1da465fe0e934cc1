#pragma once

#include <QHash>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

namespace ozo::server {

/// Converts documents into slides off the event loop: one job per document and mode runs on a
/// worker thread, page by page, and each step comes back to the loop as a progress string
/// ("status#done/total") for the document's conversion progress object. A PDF becomes one PNG per
/// page ("slide-1.png", ...) fitted into the board; other types are not supported.
class DocumentConverter : public QObject
{
    Q_OBJECT
public:
    /// The board the slides are fitted into, in its own pixels.
    static constexpr int kBoardWidth = 800;
    static constexpr int kBoardHeight = 600;
    static constexpr int kMaxPages = 2000;

    struct Job
    {
        QString session;    ///< the class session the progress object belongs to
        QString objectName; ///< the progress object's full name
        QString source;     ///< the uploaded document on disk
        QString target;     ///< the folder that holds the slides once the job is done
        QString mode;       ///< "simple" or "animated"
    };

    /// Receives each step on the event loop: the job and the progress string.
    using Report = std::function<void(const Job &job, const QString &progress)>;

    explicit DocumentConverter(Report report, QObject *parent = nullptr);
    /// Stops the running jobs after their current page and waits for them.
    ~DocumentConverter() override;

    /// Starts a job; false when one for the same progress object is running.
    bool start(const Job &job);
    bool isRunning(const QString &objectName) const { return m_running.contains(objectName); }

    /// The conversion itself, on the calling thread: writes the slides into folder and calls
    /// step with every progress string. Returns the last one.
    static QString convert(const Job &job, const QString &folder, const std::function<void(const QString &)> &step,
                           const std::atomic_bool &cancelled);
    /// The size a page of that size in points is drawn at to fit the board.
    static QSize fittedSize(const QSizeF &points);

private:
    Report m_report;
    QThreadPool m_pool;
    std::shared_ptr<std::atomic_bool> m_cancelled = std::make_shared<std::atomic_bool>(false);
    QHash<QString, bool> m_running;
};

} // namespace ozo::server
