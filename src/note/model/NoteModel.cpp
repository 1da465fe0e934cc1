/*
 * Holds the class's note and carries it both ways. An edit goes from editorChanged() into the
 * model and out as an event to the writer; a report comes in through receiveNote(), which uses the
 * list of pending writes to tell this client's own returning text from someone else's.
 */
#include "note/model/NoteModel.h"

#include "core/eventmanager/BaseModuleViewer.h"
#include "core/framework/Event.h"
#include "core/model/GlobalModel.h"
#include "core/view/ViewFactory.h"
#include "live/connection/model/GrantTargets.h"
#include "note/NoteLogging.h"
#include "note/eventmanager/NoteEventLoader.h"
#include "note/eventmanager/NoteSharedPropertyManager.h"
#include "note/events/NoteChangedEvent.h"
#include "note/lang/INoteLanguage.h"

#include <QJSEngine>

NoteModel::NoteModel() : BaseModule(GlobalModel::getInstance())
{
    adopt(this);
    setName(QStringLiteral("note"));
    m_lang = ILanguage::create<INoteLanguage, EnglishNote, PersianNote>(GlobalModel::language());
    setLang(m_lang.get());
    // Must exist before the view is made, since starting the area creates the writer, which takes
    // this loader.
    m_loader = std::make_unique<NoteEventLoader>(this);
    GrantTargets::registerArea<NoteModel>(name());
    QObject::connect(GlobalModel::getInstance(), &GlobalModel::currentUserChanged, this, &NoteModel::updatePermissions);
    // The view comes with the model; its creation starts the area.
    setView(qobject_cast<BaseModuleViewer *>(
        ViewFactory::create(QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Note/view/NotePanel.qml")), this)));
}

NoteModel::~NoteModel()
{
    // The view goes first, while the objects it may use still exist; the base's pointer is cleared
    // before the writer dies.
    delete view();
    setSharedPropertyManager(nullptr);
    m_writer.reset();
}

NoteModel *NoteModel::create(QQmlEngine *, QJSEngine *)
{
    NoteModel *model = getInstance();
    QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    return model;
}

NoteSharedPropertyManager *NoteModel::mSharedPropertyManager()
{
    if (!m_writer) {
        m_writer = std::make_unique<NoteSharedPropertyManager>(this, QStringLiteral("note"), true, m_loader.get());
        setSharedPropertyManager(m_writer.get());
    }
    return m_writer.get();
}

void NoteModel::setNote(const QString &note)
{
    // Qt treats a null and an empty string as equal, so nullness is compared too; otherwise
    // hasNote could change without a signal.
    if (m_note == note && m_note.isNull() == note.isNull())
        return;
    m_note = note;
    Event change(CHANGE);
    dispatchEvent(change);
    Q_EMIT noteChanged();
}

void NoteModel::receiveNote(const QString &note)
{
    // With a, b and c pending, the return of b drops a and b and is ignored because c is newer;
    // the return of c empties the list and is applied.
    const qsizetype own = note.isNull() ? -1 : m_pendingWrites.indexOf(note);
    if (own >= 0) {
        const bool overtaken = own < m_pendingWrites.size() - 1;
        m_pendingWrites.remove(0, own + 1);
        if (overtaken)
            return;
    } else {
        m_pendingWrites.clear();
    }
    setNote(note);
}

void NoteModel::initComponents()
{
    BaseModule::initComponents();
    mSharedPropertyManager()->requestForConnection();
}

void NoteModel::reset()
{
    m_pendingWrites.clear();
    setNote(QStringLiteral(""));
}

void NoteModel::editorChanged(const QString &markup)
{
    if (!hasPermission()) {
        qCDebug(lcNote) << "ignoring an edit without the note's permission";
        return;
    }
    setNote(markup);
    // Queued before the dispatch, so that a write returning at once is recognised.
    m_pendingWrites.append(markup);
    if (m_pendingWrites.size() > kMaxPendingWrites)
        m_pendingWrites.removeFirst();
    NoteChangedEvent event(markup);
    if (!event.dispatch())
        qCWarning(lcNote) << "no controller shares the note";
}
