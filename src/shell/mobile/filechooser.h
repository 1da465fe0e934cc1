#pragma once

#include "shell/mobile/myDialog.h"

#include <QAbstractListModel>
#include <QFileInfo>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

/// The phone's own file browser: lists one folder at a time, starting in the user's home folder,
/// with the files of the wanted kind first and the visible folders after them, and reports the
/// file the user opens with fileSelected(). It is the list model of its panel.
class filechooser : public QAbstractListModel
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FileChooser)
    QML_UNCREATABLE("made by the dialog that shows it")
    Q_PROPERTY(QString currentDirectory READ currentDirectory NOTIFY currentDirectoryChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(
        bool isTypeOfflineClass READ isTypeOfflineClass WRITE setTypeOfflineClass NOTIFY isTypeOfflineClassChanged)
    Q_PROPERTY(QString closeLabel READ closeLabel CONSTANT)
    Q_PROPERTY(QString upLabel READ upLabel CONSTANT)
    Q_PROPERTY(QString openLabel READ openLabel CONSTANT)
    Q_PROPERTY(bool rightToLeft READ rightToLeft CONSTANT)

public:
    enum Role
    {
        NameRole = Qt::UserRole + 1,
        PathRole,
        IsDirectoryRole
    };

    /// The types shown, each with its dot, between dashes.
    static inline const QString typeShowDoc = QStringLiteral("-.ppt-.pdf-.pptx-.doc-.docx");
    static inline const QString typeShowOfflineClass = QStringLiteral("-.ozo-");

    explicit filechooser(QObject *parent = nullptr);
    ~filechooser() override;

    /// A file's type: its extension with the dot (".pdf"); empty when it has none.
    static QString typeOf(const QString &fileName);
    /// Whether a file of that name is of a type in filterText. Types are compared whole, so
    /// ".pd" is not taken for ".pdf"; case is ignored on the file's side.
    static bool isWanted(const QString &fileName, const QString &filterText);
    /// The folder's entries as shown: files of a wanted type, then the folders that are not
    /// hidden, each part in the locale's order of names. A folder that cannot be read has none.
    static QList<QFileInfo> listFolder(const QString &folder, const QString &filterText);

    QString currentDirectory() const { return m_currentDirectory; }
    QList<QFileInfo> files() const { return m_files; }
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    bool isTypeOfflineClass() const { return m_typeOfflineClass; }
    void setTypeOfflineClass(bool packages);
    /// The dialog that hosts the browser; its close button takes it down.
    myDialog *dialog() const { return m_dialog; }
    void setDialog(myDialog *dialog) { m_dialog = dialog; }
    /// Where init() starts: the user's home folder unless given.
    QString homeDirectory() const { return m_homeDirectory; }
    void setHomeDirectory(const QString &folder) { m_homeDirectory = folder; }
    /// Up stops here: the device's desktop folder unless given.
    QString desktopDirectory() const { return m_desktopDirectory; }
    void setDesktopDirectory(const QString &folder) { m_desktopDirectory = folder; }
    QString closeLabel() const;
    QString upLabel() const;
    QString openLabel() const;
    bool rightToLeft() const;

    /// Shows the home folder.
    Q_INVOKABLE void init();
    /// Shows folder; nothing when it is not a folder.
    Q_INVOKABLE void changeDir(const QString &folder);
    /// The open button, or a double tap on the selected row: a folder is shown, a file reported.
    Q_INVOKABLE void doubleClick();
    /// The parent folder; nothing at the desktop folder or at a root.
    Q_INVOKABLE void up();
    /// The close button: the dialog leaves the screen at once.
    Q_INVOKABLE void closeDialog();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void currentDirectoryChanged();
    void selectedIndexChanged();
    void isTypeOfflineClassChanged();
    /// The user opened a file; the browser stays on its folder and its dialog stays open.
    void fileSelected(const QString &file);

private:
    QString filterText() const { return m_typeOfflineClass ? typeShowOfflineClass : typeShowDoc; }

    QString m_currentDirectory;
    QList<QFileInfo> m_files;
    int m_selectedIndex = -1;
    bool m_typeOfflineClass = true;
    QPointer<myDialog> m_dialog;
    QString m_homeDirectory;
    QString m_desktopDirectory;
};
