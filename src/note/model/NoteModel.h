#pragma once

#include "core/eventmanager/BaseModule.h"
#include "core/util/AreaSingleton.h"
#include "note/lang/INoteLanguage.h"

#include <QtQml/qqmlregistration.h>
#include <memory>

class NoteSharedPropertyManager;
class NoteEventLoader;
class QJSEngine;
class QQmlEngine;

/// The shared note of the class: one markup text that its holders edit and everyone else reads.
class NoteModel : public BaseModule, public AreaSingleton<NoteModel>
{
    friend class AreaSingleton<NoteModel>;
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)
    Q_PROPERTY(bool hasNote READ hasNote NOTIFY noteChanged)
    Q_PROPERTY(INoteLanguage *mLang READ mLang CONSTANT)

public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    static inline const QString CHANGE = QStringLiteral("change");

    static NoteModel *create(QQmlEngine *, QJSEngine *);

    /// Made on demand: a host may grant before any layout made the panel; it queues.
    NoteSharedPropertyManager *mSharedPropertyManager();
    INoteLanguage *mLang() const { return m_lang.get(); }
    NoteEventLoader *loader() const { return m_loader.get(); }

    /// The whole note as markup; null until the first report.
    QString note() const { return m_note; }
    bool hasNote() const { return !m_note.isNull(); }
    /// Raises "change" when the value changed.
    void setNote(const QString &note);

    void initComponents() override;
    /// Empties the note (playback rewinds).
    void reset() override;

    /// A note reported by the shared object or a recording, already reduced to the whitelist. The
    /// return of one of this client's own earlier writes, overtaken by later typing, is not
    /// applied, so keystrokes made while it travelled are not lost.
    void receiveNote(const QString &note);

    /// The panel's editor changed: the note becomes its markup and is shared.
    Q_INVOKABLE void editorChanged(const QString &markup);

Q_SIGNALS:
    void noteChanged();

private:
    NoteModel();
    ~NoteModel() override;

    std::unique_ptr<INoteLanguage> m_lang;
    std::unique_ptr<NoteEventLoader> m_loader;
    std::unique_ptr<NoteSharedPropertyManager> m_writer;
    QString m_note;
    /// This client's writes whose return is still awaited, oldest first.
    QStringList m_pendingWrites;
    static constexpr int kMaxPendingWrites = 256;
};
