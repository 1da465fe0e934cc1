#pragma once

#include "core/vo/File.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class IFileRequester;
class QQuickItem;

/// The content chooser: a modal window over the class session's content folder, from which the
/// user takes a stored document or sends a new file from the computer (or, on phones, from the
/// device). It hands the choice to its requester and closes.
class FileSelect : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by FileSelect::open")
    Q_PROPERTY(QStringList extensionFilter READ extensionFilter WRITE setExtensionFilter NOTIFY extensionFilterChanged)
    Q_PROPERTY(QString extensionFilterCaption READ extensionFilterCaption WRITE setExtensionFilterCaption NOTIFY
                   extensionFilterCaptionChanged)
    Q_PROPERTY(int fileIndex READ fileIndex WRITE setFileIndex NOTIFY fileIndexChanged)
    /// "mobile" on phones, "desktop" otherwise.
    Q_PROPERTY(QString viewState READ viewState CONSTANT)
    /// The listing of the content folder.
    Q_PROPERTY(QVariantList contentRows READ contentRows NOTIFY contentFilesChanged)
    /// The filter of the computer's file dialog, "*.pdf *.ppt" style.
    Q_PROPERTY(QString dialogNameFilter READ dialogNameFilter NOTIFY extensionFilterChanged)
    Q_PROPERTY(QString okLabel READ okLabel CONSTANT)
    Q_PROPERTY(QString cancelLabel READ cancelLabel CONSTANT)
    Q_PROPERTY(QString uploadLabel READ uploadLabel CONSTANT)
    Q_PROPERTY(bool rightToLeft READ rightToLeft CONSTANT)

public:
    static constexpr int WIDTH = 600;
    static constexpr int HEIGHT = 400;
    static inline const QString NO_FILE_SELECTED = QStringLiteral("No File Selected");
    /// The title of the system's chooser that a phone opens for content.
    static inline const QString DEVICE_CHOOSER_TITLE = QStringLiteral("انتخاب فایل محتوا");
    /// The two words joined by a zero-width non-joiner.
    static inline const QString FILE_NOT_SUPPORTED = QStringLiteral("فایل پشتیبانی نمی\u200Cشود");
    /// What a phone accepts, whatever the opener's filter.
    static const QStringList &phoneExtensions();

    /// Opens the chooser with the opener's extensions (without the dot) and their caption; the
    /// choice goes to requester. A requester that is a QObject without a parent is kept by the
    /// window until the choice is handed over, and goes with it when the window is cancelled.
    static FileSelect *open(const QStringList &extensions, const QString &caption, IFileRequester *requester,
                            QQuickItem *parent = nullptr);

    /// The window opened last, while it is open; none otherwise.
    static FileSelect *lastOpened();

    explicit FileSelect(QObject *parent = nullptr);
    ~FileSelect() override;

    QStringList extensionFilter() const { return m_extensionFilter; }
    void setExtensionFilter(const QStringList &extensions);
    QString extensionFilterCaption() const { return m_extensionFilterCaption; }
    void setExtensionFilterCaption(const QString &caption);
    int fileIndex() const { return m_fileIndex; }
    void setFileIndex(int index);
    IFileRequester *fileRequester() const { return m_fileRequester; }
    void setFileRequester(IFileRequester *requester);
    QString viewState() const;
    QList<File *> contentFiles() const;
    QVariantList contentRows() const;
    QString dialogNameFilter() const;
    QString okLabel() const;
    QString cancelLabel() const;
    QString uploadLabel() const;
    bool rightToLeft() const;
    QObject *view() const { return m_view; }
    bool isOpen() const { return !m_closed; }

    /// "*." and each extension joined by ";".
    static QString filterPattern(const QStringList &extensions);

    /// The window is shown: a fresh listing of the content folder.
    void shown();
    /// The choose button (or a double click) with the selected row, -1 for none.
    Q_INVOKABLE void choose(int row);
    Q_INVOKABLE void cancel();
    /// The upload button of the "desktop" state.
    Q_INVOKABLE void uploadFromComputer();
    /// The upload button of the "mobile" state.
    Q_INVOKABLE void uploadFromDevice();
    /// The toolkit's file dialog, opened when no native chooser is installed, picked a file.
    Q_INVOKABLE void computerFilePicked(const QUrl &file);

Q_SIGNALS:
    void extensionFilterChanged();
    void extensionFilterCaptionChanged();
    void fileIndexChanged();
    void contentFilesChanged();
    /// No native chooser is installed: the view opens the toolkit's dialog.
    void computerDialogRequested();
    void closed();

private:
    void close();
    void releaseIdleRequester();
    void handToRequester(const QString &localFile);
    void devicePicked(const QString &localFile);
    /// A file picked on the device: checked against what a phone accepts and handed over.
    static void handOverPick(const QString &localFile, IFileRequester *requester,
                             const QPointer<QObject> &requesterObject);
    void createView(QQuickItem *parent);

    QStringList m_extensionFilter;
    QString m_extensionFilterCaption;
    int m_fileIndex = -1;
    IFileRequester *m_fileRequester = nullptr;
    QPointer<QObject> m_requesterObject;
    QPointer<QObject> m_view;
    bool m_closed = false;
    /// The toolkit's dialog stands in for the device's chooser.
    bool m_devicePick = false;
};
