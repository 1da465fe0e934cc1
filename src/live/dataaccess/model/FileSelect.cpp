#include "live/dataaccess/model/FileSelect.h"

#include "core/alert/Alert.h"
#include "core/lang/IGlobalLanguage.h"
#include "core/model/GlobalModel.h"
#include "core/platform/INativeFileChooser.h"
#include "core/view/QuickWindows.h"
#include "core/vo/ClassSession.h"
#include "live/dataaccess/events/GetFileListEvent.h"
#include "live/dataaccess/hooks/PhoneFileBrowser.h"
#include "live/dataaccess/model/ContentFileList.h"
#include "live/dataaccess/model/IFileRequester.h"
#include "live/progress/ProgressLogging.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>

namespace {

const QString kViewUrl = QStringLiteral("qrc:/qt/qml/Ozo/Live/dataaccess/view/FileSelectWindow.qml");

QPointer<FileSelect> &lastWindow()
{
    static QPointer<FileSelect> window;
    return window;
}

} // namespace

const QStringList &FileSelect::phoneExtensions()
{
    static const QStringList list = {QStringLiteral("ppt"),  QStringLiteral("pdf"),  QStringLiteral("doc"),
                                     QStringLiteral("xls"),  QStringLiteral("pptx"), QStringLiteral("docx"),
                                     QStringLiteral("xlsx"), QStringLiteral("pps"),  QStringLiteral("ppsx")};
    return list;
}

FileSelect *FileSelect::open(const QStringList &extensions, const QString &caption, IFileRequester *requester,
                             QQuickItem *parent)
{
    auto *window = new FileSelect;
    lastWindow() = window;
    window->setFileRequester(requester);
    window->setExtensionFilter(extensions);
    window->setExtensionFilterCaption(caption);
    window->createView(parent ? parent : QuickWindows::topLevelItem());
    window->shown();
    return window;
}

FileSelect *FileSelect::lastOpened()
{
    FileSelect *window = lastWindow().data();
    return window && window->isOpen() ? window : nullptr;
}

FileSelect::FileSelect(QObject *parent) : QObject(parent)
{
    connect(ContentFileList::instance(), &ContentFileList::filesChanged, this, &FileSelect::contentFilesChanged);
}

FileSelect::~FileSelect()
{
    delete m_view.data();
}

void FileSelect::setExtensionFilter(const QStringList &extensions)
{
    m_extensionFilter = extensions;
    Q_EMIT extensionFilterChanged();
}

void FileSelect::setExtensionFilterCaption(const QString &caption)
{
    m_extensionFilterCaption = caption;
    Q_EMIT extensionFilterCaptionChanged();
}

void FileSelect::setFileIndex(int index)
{
    m_fileIndex = index;
    Q_EMIT fileIndexChanged();
}

void FileSelect::setFileRequester(IFileRequester *requester)
{
    m_fileRequester = requester;
    auto *object = dynamic_cast<QObject *>(requester);
    m_requesterObject = object;
    if (object && !object->parent())
        object->setParent(this);
}

QString FileSelect::viewState() const
{
    return GlobalModel::isMobile() ? QStringLiteral("mobile") : QStringLiteral("desktop");
}

QList<File *> FileSelect::contentFiles() const
{
    return ContentFileList::instance()->files();
}

QVariantList FileSelect::contentRows() const
{
    QVariantList rows;
    for (File *f : ContentFileList::instance()->files())
        rows << QVariant::fromValue(f);
    return rows;
}

QString FileSelect::filterPattern(const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &e : extensions)
        patterns << QStringLiteral("*.") + e;
    return patterns.join(QLatin1Char(';'));
}

QString FileSelect::dialogNameFilter() const
{
    return m_extensionFilterCaption + QStringLiteral(" (") +
           filterPattern(m_extensionFilter).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
}

QString FileSelect::okLabel() const
{
    return GlobalModel::getInstance()->mLang()->OK();
}

QString FileSelect::cancelLabel() const
{
    return GlobalModel::getInstance()->mLang()->CANCEL();
}

QString FileSelect::uploadLabel() const
{
    return GlobalModel::getInstance()->mLang()->UPLOAD_FILE_FROM_COMPUTER();
}

bool FileSelect::rightToLeft() const
{
    return GlobalModel::getInstance()->mLang()->DIRECTION() == QLatin1String("rtl");
}

void FileSelect::shown()
{
    setFileIndex(-1);
    ClassSession *session = GlobalModel::getInstance()->session();
    if (!session) {
        qCWarning(lcProgress) << "no class session to list the content of";
        return;
    }
    GetFileListEvent(session->repositoryPath() + QStringLiteral("/contents"), m_extensionFilter).dispatch();
}

void FileSelect::choose(int row)
{
    if (m_closed)
        return;
    const QList<File *> files = contentFiles();
    if (row < 0 || row >= files.size()) {
        Alert::show(NO_FILE_SELECTED);
        return;
    }
    setFileIndex(row);
    File *file = files.at(row);
    if (m_fileRequester) {
        // The requester now keeps itself; the window may go.
        if (m_requesterObject && m_requesterObject->parent() == this)
            m_requesterObject->setParent(nullptr);
        m_fileRequester->existingFileSelected(file);
        releaseIdleRequester();
    }
    close();
}

void FileSelect::cancel()
{
    close();
}

void FileSelect::uploadFromComputer()
{
    if (m_closed)
        return;
    INativeFileChooser *chooser = INativeFileChooser::current();
    if (!chooser) {
        m_devicePick = false;
        Q_EMIT computerDialogRequested();
        return;
    }
    QPointer<FileSelect> self(this);
    chooser->browse(m_extensionFilterCaption, filterPattern(m_extensionFilter), [self](const QString &file) {
        // A cancelled dialog leaves the window open.
        if (self && !file.isEmpty())
            self->handToRequester(file);
    });
}

void FileSelect::computerFilePicked(const QUrl &file)
{
    if (!file.isLocalFile())
        return;
    if (m_devicePick)
        devicePicked(file.toLocalFile());
    else
        handToRequester(file.toLocalFile());
}

void FileSelect::uploadFromDevice()
{
    if (m_closed)
        return;
    INativeFileChooser *chooser = INativeFileChooser::current();
    QPointer<FileSelect> self(this);
    // The device's chooser first, then the phone's own browser beside it, which so stands over a
    // chooser drawn in the same window.
    if (chooser) {
        chooser->browse(DEVICE_CHOOSER_TITLE, QStringLiteral("*"), [self](const QString &file) {
            if (self && !file.isEmpty())
                self->devicePicked(file);
        });
        if (!self || m_closed)
            return;
    }
    // The browser's dialog stays up after the window has gone, and a later pick in it goes to the
    // same requester, while it exists.
    IFileRequester *requester = m_fileRequester;
    QPointer<QObject> requesterObject = m_requesterObject;
    const bool browsing = PhoneFileBrowser::open([self, requester, requesterObject](const QString &file) {
        if (self && !self->m_closed)
            self->devicePicked(file);
        else if (requesterObject)
            handOverPick(file, requester, requesterObject);
        else
            qCInfo(lcProgress) << "a file picked after its requester went is dropped";
    });
    if (!chooser && !browsing) {
        // Without the device's chooser or the phone's browser, the toolkit's dialog stands in.
        m_devicePick = true;
        Q_EMIT computerDialogRequested();
    }
}

void FileSelect::devicePicked(const QString &localFile)
{
    if (m_closed)
        return;
    IFileRequester *requester = m_fileRequester;
    QPointer<QObject> requesterObject = m_requesterObject;
    // The requester keeps itself from here on; the window goes.
    if (requesterObject && requesterObject->parent() == this)
        requesterObject->setParent(nullptr);
    close();
    handOverPick(localFile, requester, requesterObject);
}

void FileSelect::handOverPick(const QString &localFile, IFileRequester *requester,
                              const QPointer<QObject> &requesterObject)
{
    if (!phoneExtensions().contains(QFileInfo(localFile).suffix())) {
        Alert::show(FILE_NOT_SUPPORTED);
        if (requesterObject && !requesterObject->parent())
            requesterObject->deleteLater();
        return;
    }
    if (!requester)
        return;
    requester->fileUploadSelected(localFile);
    // A requester that took on no work has no one to keep it.
    if (requesterObject && !requesterObject->parent())
        requesterObject->deleteLater();
}

void FileSelect::releaseIdleRequester()
{
    // A requester that took on no work (a refused name, no presenter area) has no one to keep it.
    if (m_requesterObject && !m_requesterObject->parent())
        m_requesterObject->deleteLater();
}

void FileSelect::handToRequester(const QString &localFile)
{
    if (m_closed)
        return;
    if (m_fileRequester) {
        if (m_requesterObject && m_requesterObject->parent() == this)
            m_requesterObject->setParent(nullptr);
        m_fileRequester->fileUploadSelected(localFile);
        releaseIdleRequester();
    }
    close();
}

void FileSelect::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_view)
        QMetaObject::invokeMethod(m_view, "close");
    Q_EMIT closed();
    deleteLater();
}

void FileSelect::createView(QQuickItem *parent)
{
    if (!parent)
        return;
    QQmlEngine *engine = QuickWindows::engineFor(parent);
    if (!engine) {
        qCWarning(lcProgress) << "no QML engine behind the window; the content chooser is not shown";
        return;
    }
    QObject *view = QuickWindows::open(engine, QUrl(kViewUrl),
                                       {{QStringLiteral("chooser"), QVariant::fromValue(this)},
                                        {QStringLiteral("parent"), QVariant::fromValue(parent)}},
                                       qmlContext(parent));
    if (!view)
        return;
    m_view = view;
    QMetaObject::invokeMethod(view, "open");
}
