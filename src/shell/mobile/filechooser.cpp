/*
 * Lists one folder at a time as a model for a view: wanted files first, then subfolders, both
 * sorted by name. A folder is read in changeDir, which the start in the home folder, the step up
 * and the double click on a folder go through. The selection is a row of the current list, so a
 * folder change clears it. Opening a file emits its path and leaves the dialog open.
 */
#include "shell/mobile/filechooser.h"

#include "core/model/GlobalModel.h"
#include "shell/mobile/myDialog.h"

#include <QCollator>
#include <QDir>
#include <QStandardPaths>

#include <algorithm>

filechooser::filechooser(QObject *parent)
    : QAbstractListModel(parent), m_homeDirectory(QStandardPaths::writableLocation(QStandardPaths::HomeLocation)),
      m_desktopDirectory(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
{
}

filechooser::~filechooser() = default;

// The result keeps its dot and starts at the last one: "a.tar.gz" gives ".gz".
QString filechooser::typeOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // ".profile" is a hidden name, not a type; "notes." has none either.
    if (dot <= 0 || dot == fileName.size() - 1)
        return QString();
    return fileName.mid(dot);
}

bool filechooser::isWanted(const QString &fileName, const QString &filterText)
{
    // The file's type is lowered but the filter text is not, so the filter must be in lower case:
    // ".pdf-.doc" accepts "A.PDF", while ".PDF" would match nothing.
    const QString type = typeOf(fileName).toLower();
    if (type.isEmpty())
        return false;
    const QStringList types = filterText.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    return types.contains(type);
}

QList<QFileInfo> filechooser::listFolder(const QString &folder, const QString &filterText)
{
    // Unsorted here, because files and folders are separated first and sorted on their own below.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    QList<QFileInfo> files;
    QList<QFileInfo> folders;
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            if (!entry.isHidden())
                folders << entry;
        } else if (isWanted(entry.fileName(), filterText)) {
            // A hidden file of a wanted kind is shown.
            files << entry;
        }
    }
    // Compares names by the locale's rules instead of by character codes.
    QCollator collator;
    const auto byName = [&collator](const QFileInfo &a, const QFileInfo &b) {
        return collator.compare(a.fileName(), b.fileName()) < 0;
    };
    std::sort(files.begin(), files.end(), byName);
    std::sort(folders.begin(), folders.end(), byName);
    return files + folders;
}

void filechooser::setSelectedIndex(int index)
{
    // An index out of range counts as no selection, which keeps the field at -1 or on an existing
    // row.
    if (index < -1 || index >= m_files.size())
        index = -1;
    if (m_selectedIndex == index)
        return;
    m_selectedIndex = index;
    Q_EMIT selectedIndexChanged();
}

void filechooser::setTypeOfflineClass(bool packages)
{
    if (m_typeOfflineClass == packages)
        return;
    // The rows already shown stay as they are until the next changeDir.
    m_typeOfflineClass = packages;
    Q_EMIT isTypeOfflineClassChanged();
}

void filechooser::init()
{
    changeDir(m_homeDirectory);
}

void filechooser::changeDir(const QString &folder)
{
    const QFileInfo info(folder);
    // A missing folder or a plain file leaves the current list and selection untouched.
    if (!info.isDir())
        return;
    // Rows and selection change inside the reset, so a view does not mix rows of the old folder
    // with those of the new; the signals follow once the state is complete.
    beginResetModel();
    // Stored in cleaned form, since up compares it as text with the cleaned desktop path.
    m_currentDirectory = QDir::cleanPath(info.absoluteFilePath());
    m_files = listFolder(m_currentDirectory, filterText());
    m_selectedIndex = -1;
    endResetModel();
    Q_EMIT currentDirectoryChanged();
    Q_EMIT selectedIndexChanged();
}

void filechooser::doubleClick()
{
    if (m_selectedIndex < 0 || m_selectedIndex >= m_files.size())
        return;
    // A copy, because changeDir replaces the list it comes from.
    const QFileInfo entry = m_files.at(m_selectedIndex);
    if (entry.isDir())
        changeDir(entry.absoluteFilePath());
    else
        Q_EMIT fileSelected(entry.absoluteFilePath());
}

void filechooser::up()
{
    if (m_currentDirectory.isEmpty())
        return;
    // The desktop counts as a top folder: going up stops there as it does at a root.
    if (!m_desktopDirectory.isEmpty() && QDir::cleanPath(m_desktopDirectory) == m_currentDirectory)
        return;
    QDir folder(m_currentDirectory);
    if (!folder.cdUp())
        return; // a root
    changeDir(folder.absolutePath());
}

void filechooser::closeDialog()
{
    if (m_dialog)
        m_dialog->removeFromPopUpLayer();
}

// Any language but "en" gets the Persian text; rightToLeft makes the same test, so labels and
// reading direction agree.
QString filechooser::closeLabel() const
{
    return GlobalModel::language() == QLatin1String("en") ? QStringLiteral("Close") : QStringLiteral("بستن");
}

QString filechooser::upLabel() const
{
    return GlobalModel::language() == QLatin1String("en") ? QStringLiteral("Up") : QStringLiteral("بالا");
}

QString filechooser::openLabel() const
{
    return GlobalModel::language() == QLatin1String("en") ? QStringLiteral("Open") : QStringLiteral("باز کردن");
}

bool filechooser::rightToLeft() const
{
    return GlobalModel::language() != QLatin1String("en");
}

int filechooser::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_files.size());
}

QVariant filechooser::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_files.size())
        return QVariant();
    const QFileInfo &entry = m_files.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return entry.fileName();
    case PathRole:
        return entry.absoluteFilePath();
    case IsDirectoryRole:
        return entry.isDir();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> filechooser::roleNames() const
{
    return {{NameRole, "name"}, {PathRole, "path"}, {IsDirectoryRole, "isDirectory"}};
}
