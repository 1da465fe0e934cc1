#pragma once

#include "live/progress/model/ProgressModel.h"

#include <memory>

class ContentProgressEventLoader;
class ContentProgressSharedPropertyManager;

/// The progress of converting one document in one mode, followed through the document's
/// conversion progress object "convertprogress_<code>_<mode>". One model per document name and
/// mode, kept for the run.
class ContentProgressModel : public ProgressModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("progress models are made by getProgressModelByConvertMode")
    Q_PROPERTY(QString filename READ filename CONSTANT)
    Q_PROPERTY(QString convertMode READ convertMode CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY change)

public:
    /// The model of that document and mode, made on first use: the animated cache serves
    /// "animated", the simple cache every other mode. None for an empty name, which cannot name
    /// a progress object.
    static ContentProgressModel *getProgressModelByConvertMode(const QString &fileName, const QString &mode);
    /// The status, "#", done, "/", total.
    static QString getProgressString(const QString &status, qint64 done, qint64 total);
    /// Sum of 10 × (i + 1) × the UTF-16 code unit at each position i, in decimal; 0 for "".
    static QString fileNameCode(const QString &fileName);
    /// "convertprogress_", the code, "_" and the mode.
    static QString progressObjectName(const QString &fileName, const QString &mode);
    /// Tests: drops every cached model (Singletons::releaseAll() does as well).
    static void releaseAll();

    ContentProgressModel(const QString &fileName, const QString &backgroundType);
    ~ContentProgressModel() override;

    QString filename() const { return m_filename; }
    QString convertMode() const { return m_convertMode; }
    QString status() const { return m_status; }
    ContentProgressSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }

    /// The status, "#", value, "/", max.
    QString progressString() const;
    /// Applies one report; a value that is not text, or text without "#", changes nothing.
    void setProgressString(const QVariant &report);
    /// Writes an upload's progress text into the progress object for every participant.
    void updateUploadProgress(const QString &progress);

private:
    void applyStatus(const QString &status);

    QString m_filename;
    QString m_convertMode;
    QString m_status;
    std::unique_ptr<ContentProgressEventLoader> m_loader;
    std::unique_ptr<ContentProgressSharedPropertyManager> m_writer;
};
