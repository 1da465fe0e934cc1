#pragma once

#include "live/dataaccess/model/IFileRequester.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class ContentProgressModel;
class EventDispatcher;
class QNetworkReply;

/// Carries out one choice of the content chooser for the current whiteboard tab: announces the
/// tab's new background, then checks a stored document's converted form and asks for a
/// conversion when there is none, or uploads a new file, which the server stores and converts.
/// It lives on the presenter area and then on its whiteboard, and ends with it.
class ContentFileRequester : public QObject, public IFileRequester
{
    Q_OBJECT
public:
    static inline const QString SELECT_MODE = QStringLiteral("select_mode");
    static inline const QString UPLOADE_MODE = QStringLiteral("upload_mode");
    /// Shown when a file's name cannot travel in a background key or a repository path.
    static inline const QString INVALID_FILE_NAME = QStringLiteral("نام فایل مجاز نیست");
    /// Shown when an upload fails.
    static inline const QString UPLOAD_FAILED = QStringLiteral("ارسال فایل انجام نشد");

    explicit ContentFileRequester(QObject *parent = nullptr);
    ~ContentFileRequester() override;

    void existingFileSelected(File *file) override;
    void fileUploadSelected(const QString &localFile) override;
    /// Asks the conversion servlet to convert a document of the content folder.
    void convert(const QString &fileName);
    /// One availability result on the requester's whiteboard.
    virtual void checkContentResult(double result);

    QString mode() const { return m_mode; }
    QString convertMode() const { return m_convertMode; }
    /// The whiteboard of the tab that received the background, once known.
    EventDispatcher *model() const;
    QString selectedFileName() const { return m_fileName; }
    /// Binds the requester to the tab its chooser was opened for: the document goes on that tab,
    /// and only while it is an open placeholder, whatever tab is current by then. Unbound (-1), it
    /// goes on the current tab.
    void setTargetTab(int tabIndex) { m_targetTab = tabIndex; }
    int targetTab() const { return m_targetTab; }

    /// Whether a name may travel in a background key ("kind*name"), an upload field and a
    /// repository path: not empty, without "*", "/", "\" or "..".
    static bool isAcceptableFileName(const QString &name);

Q_SIGNALS:
    /// The upload's answer came (true) or it failed (false).
    void uploadEnded(bool ok);

protected:
    QString m_convertMode;

private:
    bool begin(const QString &mode, const QString &fileName);
    void onPanelChanged();
    /// Writes a fresh progress string for this document, then runs next once the progress object
    /// is open, so that nobody reads an earlier conversion's end in the meantime.
    void freshProgress(const QString &status, qint64 size, std::function<void()> next);
    void startUpload();
    void onUploadProgress(qint64 sent, qint64 total);
    void onUploadFinished();
    ContentProgressModel *progressModel() const;

    QString m_mode;
    int m_targetTab = -1;
    QString m_fileName;
    QString m_localFile;
    double m_fileSize = 0;
    QPointer<EventDispatcher> m_model;
    int m_panelListener = 0;
    QPointer<EventDispatcher> m_panelSource;
    QPointer<QNetworkReply> m_upload;
};
