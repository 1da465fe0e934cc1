/*
 * Paints the current whiteboard page, turns pointer events into engine gestures and keeps a
 * rich-text editor on each finished text box. Pointer events go through press(), move() and
 * release() into the DrawingEnabler, whose signals come back through followPage() and shapeAt() to
 * the renderer and the editors. Typed text travels the other way: editorChanged() writes it into
 * the shape and dispatches a ShapesChangedEvent. One slot number ties this together, as the index
 * in the page's shape list, in m_editors and in the page's componentsMap(). The engine exists only
 * from componentComplete() on, so methods that may run earlier check m_enabler.
 */
#include "presenter/whiteboard/view/DrawablePanel.h"

#include "core/model/GlobalModel.h"
#include "core/view/QuickWindows.h"
#include "presenter/whiteboard/WhiteboardLogging.h"
#include "presenter/whiteboard/consts/WhiteboardKeys.h"
#include "presenter/whiteboard/events/WhiteboardEvent.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/page/event/ShapesChangedEvent.h"
#include "presenter/whiteboard/page/model/WhiteboardPageModel.h"
#include "presenter/whiteboard/view/DrawingEnabler.h"
#include "presenter/whiteboard/vo/Text.h"
#include "widget/model/RichTextDocument.h"
#include "widget/model/RichTextMarkup.h"

#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// An editor may be taken away while it is being handed a pointer event (an eraser's click on it):
// it leaves the panel at once and is deleted when the event is over.
void dispose(QQuickItem *editor)
{
    // clearShapes() passes the content of a QPointer, which is null once the editor was destroyed
    // elsewhere.
    if (!editor)
        return;
    editor->setVisible(false);
    editor->setParentItem(nullptr);
    editor->deleteLater();
}

const QUrl kEditorUrl(QStringLiteral("qrc:/qt/qml/Ozo/Widget/view/DynamicRichTextEditor.qml"));

// Gives null when there is no editor, when it has no "richText" property or when that property
// holds another type, so callers need just one check.
RichTextDocument *documentOf(QQuickItem *editor)
{
    return editor ? qobject_cast<RichTextDocument *>(editor->property("richText").value<QObject *>()) : nullptr;
}
} // namespace

DrawablePanel::DrawablePanel(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setFillColor(Qt::transparent);
    // Without this flag Qt would not call childMouseEventFilter(), and a press on an editor would
    // bypass the drawing overlay.
    setFiltersChildMouseEvents(true);
}

DrawablePanel::~DrawablePanel()
{
    // The tool listener captures this, so it must not outlive the panel.
    if (m_whiteboard)
        m_whiteboard->removeEventListeners(this);
    // The editors go with the panel, before the component that made them.
    for (const QPointer<QQuickItem> &editor : std::as_const(m_editors))
        delete editor.data();
    m_editors.clear();
}

void DrawablePanel::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    m_enabler = std::make_unique<DrawingEnabler>();
    // A whole page is drawn on worker threads; the board shows the last picture meanwhile.
    m_renderer.drawAside([this] { update(); });
    // The panel follows the tool of whichever whiteboard is current, not only the first one.
    connect(m_enabler.get(), &DrawingEnabler::whiteboardChanged, this, &DrawablePanel::setWhiteboardModel);
    connect(m_enabler.get(), &DrawingEnabler::invalidated, this, [this] { update(); });
    connect(m_enabler.get(), &DrawingEnabler::pageSwitched, this, &DrawablePanel::followPage);
    connect(m_enabler.get(), &DrawingEnabler::shapeUpdated, this, &DrawablePanel::shapeAt);
    // The engine picked its tab and page inside its constructor, before the connections above
    // existed. Those first signals reached nobody, so the page and the whiteboard are fetched by
    // hand here.
    followPage();
    setWhiteboardModel(m_enabler->whiteboardModel());
    enableListener();
    update();
}

// Gives 0 before the engine exists or while it has no page. The property's notify signal is
// repainted(), so bindings refresh after a paint and not at the moment a shape is added.
int DrawablePanel::shapeCount() const
{
    return m_enabler && m_enabler->model() ? m_enabler->model()->shapesLength() : 0;
}

void DrawablePanel::followPage()
{
    // Drops the connections from the old page to this panel and leaves those of other receivers
    // alone. Without it, changes on a page that was left would still reach shapeAt().
    if (m_followedPage)
        QObject::disconnect(m_followedPage, nullptr, this, nullptr);
    // Must run before m_followedPage is replaced, because it empties the editor map of the page
    // still held there.
    clearShapes();
    WhiteboardPageModel *page = m_enabler ? m_enabler->model() : nullptr;
    m_followedPage = page;
    m_renderer.setPage(page);
    if (page) {
        connect(page, &WhiteboardPageModel::shapeRegistered, this, &DrawablePanel::shapeAt);
        connect(page, &WhiteboardPageModel::cleared, this, [this] {
            clearShapes();
            m_renderer.invalidate();
            update();
        });
        // Holders edit the text boxes; the others read them.
        connect(page, &WhiteboardPageModel::hasPermissionChanged, this, &DrawablePanel::syncEditors);
    }
    syncEditors();
    update();
}

// Brings the renderer and the editor of one slot up to date, both for shapes the engine changes
// and for those the page registers. The rectangle before is passed on so that the area the shape
// used to cover can be repainted too.
void DrawablePanel::shapeAt(int slot, const QRectF &before)
{
    WhiteboardPageModel *page = m_enabler ? m_enabler->model() : nullptr;
    // Slots can be empty, since finishing a shape may leave gaps in the list, so the pointer is
    // checked as well as the range.
    if (!page || slot < 0 || slot >= page->shapesLength() || !page->shapes()[size_t(slot)])
        return;
    // The finished shape is no longer the one in progress: it belongs in the page image.
    m_renderer.setOverlay(m_enabler->currentShape());
    const QRect damage = m_renderer.shapeChanged(*page->shapes()[size_t(slot)], before);
    syncEditor(slot);
    if (damage.isEmpty())
        update();
    else
        update(damage);
}

void DrawablePanel::paint(QPainter *painter)
{
    if (!m_enabler)
        return;
    // The size is handed over at each paint, so the renderer follows a resized panel without a
    // call from geometryChange().
    m_renderer.setSize(QSize(qRound(width()), qRound(height())));
    m_renderer.setOverlay(m_enabler->currentShape());
    // The scene graph clips the painter to what was marked dirty; only that part is copied.
    m_renderer.paint(*painter, painter->hasClipping() ? painter->clipBoundingRect().toAlignedRect() : QRect());
    Q_EMIT repainted();
}

// Takes the size from the image and not from the item, settles the renderer before painting, and
// emits no repainted().
void DrawablePanel::render(QImage &image)
{
    if (!m_enabler)
        return;
    QPainter painter(&image);
    m_renderer.setSize(image.size());
    m_renderer.setOverlay(m_enabler->currentShape());
    m_renderer.settle();
    m_renderer.paint(painter);
}

void DrawablePanel::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The editors' position and scale depend on the panel's size alone, so a mere move of the
    // panel needs no work.
    if (newGeometry.size() != oldGeometry.size())
        syncEditors();
}

// Does nothing in playback, where the overlay stays off whatever tool is chosen. Repeated calls
// emit listeningChanged() just once.
void DrawablePanel::enableListener()
{
    if (GlobalModel::getInstance()->classMode() == QLatin1String("playback") || m_listening)
        return;
    m_listening = true;
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    Q_EMIT listeningChanged();
}

void DrawablePanel::disableListener()
{
    if (!m_listening)
        return;
    m_listening = false;
    // Forgets a press in progress, so that a later move or release is not passed to the engine.
    m_pressed = false;
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    Q_EMIT listeningChanged();
}

// The listener is registered with this as its key, which is what removeEventListeners(this) finds
// it by. The old whiteboard must be released before m_whiteboard is overwritten, or its tool
// changes would still switch the overlay.
void DrawablePanel::setWhiteboardModel(WhiteboardModel *whiteboard)
{
    if (!whiteboard || whiteboard == m_whiteboard) {
        if (!whiteboard && m_whiteboard)
            m_whiteboard->removeEventListeners(this);
        return;
    }
    if (m_whiteboard)
        m_whiteboard->removeEventListeners(this);
    m_whiteboard = whiteboard;
    whiteboard->addEventListener(
        WhiteboardEvent::TOOL_CHANGED, [this](Event &) { toolChanged(); }, this);
}

void DrawablePanel::toolChanged()
{
    if (m_whiteboard && m_whiteboard->selectedTool() == WhiteboardModel::SELECT)
        disableListener();
    else
        enableListener();
}

// Converts panel coordinates to page units, each axis on its own. On a panel half as wide as
// BLANK_WHITEBOARD_WIDTH, x = 100 becomes 200. A panel without a size returns the point unchanged,
// which avoids dividing by zero.
QPointF DrawablePanel::unzoomed(const QPointF &p) const
{
    if (width() <= 0 || height() <= 0)
        return p;
    return QPointF(p.x() * WhiteboardModel::BLANK_WHITEBOARD_WIDTH / width(),
                   p.y() * WhiteboardModel::BLANK_WHITEBOARD_HEIGHT / height());
}

// Returns whether the overlay took the press; false leaves the event to others.
bool DrawablePanel::press(const QPointF &local)
{
    if (!m_listening || !m_enabler)
        return false;
    setFocus(true); // ends typing in a text box
    forceActiveFocus();
    m_pressed = true;
    const QPointF p = unzoomed(local);
    // Both calls are made for each press, but no more than one acts: pointerDown() starts no shape
    // for the eraser, and click() ignores other tools.
    m_enabler->pointerDown(p);
    m_enabler->click(p);
    return true;
}

void DrawablePanel::move(const QPointF &local)
{
    if (!m_pressed || !m_enabler)
        return;
    // Leaving the panel ends the gesture at the point of leaving. Coming back with the button
    // still down does not resume it, because m_pressed stays false until the next press.
    if (!contains(local)) {
        m_pressed = false;
        m_enabler->pointerOut(unzoomed(local));
        return;
    }
    m_enabler->pointerMove(unzoomed(local));
}

void DrawablePanel::release(const QPointF &local)
{
    if (!m_pressed || !m_enabler)
        return;
    // Cleared before the engine is called, since finishing a text box changes the tool, which can
    // lead back into disableListener().
    m_pressed = false;
    m_enabler->pointerUp(unzoomed(local));
}

void DrawablePanel::mousePressEvent(QMouseEvent *event)
{
    // An ignored press is offered to the items below, and this panel then gets no moves or release
    // for it.
    if (!press(event->position()))
        event->ignore();
}

void DrawablePanel::mouseMoveEvent(QMouseEvent *event)
{
    move(event->position());
}

void DrawablePanel::mouseReleaseEvent(QMouseEvent *event)
{
    release(event->position());
}

void DrawablePanel::hoverLeaveEvent(QHoverEvent *event)
{
    // A pointer that leaves during a gesture finishes the shape, as in move(). Clearing m_pressed
    // first keeps a following release from finishing it twice.
    if (m_pressed && m_enabler) {
        m_pressed = false;
        m_enabler->pointerOut(unzoomed(event->position()));
    }
}

// Sees the events of the editors before they do; returning true keeps an event from the editor.
// With the overlay off everything passes, so the text boxes can be used. Moves and releases are
// taken only when the panel also took the press.
bool DrawablePanel::childMouseEventFilter(QQuickItem *item, QEvent *event)
{
    Q_UNUSED(item);
    if (!m_listening)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The event's own position is in the coordinates of the child, which is scaled and
        // shifted, so the scene position is mapped to the panel instead.
        return mouse->button() == Qt::LeftButton && press(mapFromScene(mouse->scenePosition()));
    }
    case QEvent::MouseMove:
        if (!m_pressed)
            return false;
        move(mapFromScene(static_cast<QMouseEvent *>(event)->scenePosition()));
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_pressed)
            return false;
        release(mapFromScene(static_cast<QMouseEvent *>(event)->scenePosition()));
        return true;
    default:
        return false;
    }
}

void DrawablePanel::setControlbarContainer(QQuickItem *container)
{
    if (container == m_controlbarContainer)
        return;
    m_controlbarContainer = container;
    // Editors made later receive the container as an initial property in createEditor().
    for (const QPointer<QQuickItem> &editor : std::as_const(m_editors))
        if (editor)
            editor->setProperty("controlbarContainer", QVariant::fromValue(container));
    Q_EMIT controlbarContainerChanged();
}

void DrawablePanel::addChildElement(QQuickItem *editor, int index)
{
    m_editors.insert(index, editor);
    if (WhiteboardPageModel *page = m_enabler ? m_enabler->model() : nullptr)
        page->componentsMap().insert(index, editor);
    Q_EMIT editorsChanged();
}

// Only forgets the editor and does not delete it; syncEditor() calls dispose() afterwards. The
// panel's own entry goes only if it still names this editor.
void DrawablePanel::removeChildElement(QQuickItem *editor, int index)
{
    if (m_editors.value(index) == editor)
        m_editors.remove(index);
    if (WhiteboardPageModel *page = m_enabler ? m_enabler->model() : nullptr)
        page->componentsMap().remove(index);
    Q_EMIT editorsChanged();
}

void DrawablePanel::clearShapes()
{
    // Remembered before the map is emptied, so that clearing a panel without editors emits no
    // editorsChanged().
    const bool had = !m_editors.isEmpty();
    for (const QPointer<QQuickItem> &editor : std::as_const(m_editors))
        dispose(editor.data());
    m_editors.clear();
    // The editors belong to the page the panel followed, which the engine may have left already.
    if (m_followedPage)
        m_followedPage->componentsMap() = {};
    if (WhiteboardPageModel *page = m_enabler ? m_enabler->model() : nullptr)
        page->componentsMap() = {};
    if (had)
        Q_EMIT editorsChanged();
}

// Makes one editor as a visual child of the panel, or returns null. The component is loaded at the
// first text box and then reused.
QQuickItem *DrawablePanel::createEditor()
{
    QQmlEngine *engine = qmlEngine(this);
    if (!engine || m_editorsUnavailable)
        return nullptr;
    if (!m_editorComponent) {
        m_editorComponent = std::make_unique<QQmlComponent>(engine, kEditorUrl);
        if (!m_editorComponent->isReady()) {
            qCWarning(lcWhiteboard) << "text boxes get no editor:" << m_editorComponent->errorString();
            // The failure is remembered, so the load is not tried again and the warning appears
            // once. The renderer is then not told that editors show the texts.
            m_editorsUnavailable = true;
            return nullptr;
        }
        // From now on the editors show the texts; the page image keeps only their outlines.
        m_renderer.setTextsInEditors(true);
        m_renderer.invalidate();
        update();
    }
    auto *editor = static_cast<QQuickItem *>(QuickWindows::create(
        *m_editorComponent,
        {{QStringLiteral("controlbarContainer"), QVariant::fromValue(m_controlbarContainer.data())}}, qmlContext(this),
        nullptr, &QQuickItem::staticMetaObject));
    if (!editor)
        return nullptr;
    editor->setObjectName(QStringLiteral("textBoxEditor"));
    // Scaling must keep the top left corner in place, because placeEditor() sets the position of
    // that corner.
    editor->setTransformOrigin(QQuickItem::TopLeft);
    // This sets the visual parent and not the owner, so the panel deletes its editors itself, in
    // dispose() or in the destructor.
    editor->setParentItem(this);
    return editor;
}

void DrawablePanel::placeEditor(QQuickItem *editor, const Text &box) const
{
    const double sx = width() / WhiteboardModel::BLANK_WHITEBOARD_WIDTH;
    const double sy = height() / WhiteboardModel::BLANK_WHITEBOARD_HEIGHT;
    const QRectF frame = box.frame();
    // The editor lays its text out in page units, so it wraps alike for everyone, and is scaled
    // to the panel.
    const double scale = sx > 0 ? sx : 1;
    editor->setScale(scale);
    editor->setPosition(QPointF(frame.x() * sx, frame.y() * sy));
    editor->setSize(QSizeF(frame.width(), sx > 0 ? frame.height() * sy / sx : frame.height()));
}

// Can be called again at any time for the same slot: it makes, updates or removes the editor to
// match the shape. A slot outside the list counts as empty, which is how syncEditors() removes
// leftover editors.
void DrawablePanel::syncEditor(int slot)
{
    WhiteboardPageModel *page = m_enabler ? m_enabler->model() : nullptr;
    if (!page)
        return;
    const WhiteboardPageModel::ShapeList &shapes = page->shapes();
    const std::shared_ptr<WhiteboardShape> shape =
        slot >= 0 && slot < int(shapes.size()) ? shapes[size_t(slot)] : nullptr;
    auto *box = dynamic_cast<Text *>(shape.get());
    QQuickItem *editor = m_editors.value(slot);
    // A box being dragged shows its outline only; an erased one, and a slot that holds no text
    // box any more, lose their editor.
    if (!box || !box->isFinal || box->deleted || shape == m_enabler->currentShape()) {
        if (editor) {
            removeChildElement(editor, slot);
            dispose(editor);
        }
        return;
    }
    if (!editor) {
        editor = createEditor();
        if (!editor)
            return;
        addChildElement(editor, slot);
        // The slot may hold another editor by the time the signal arrives. The guarded pointer
        // lets the handler ignore a document whose editor is gone or replaced.
        QPointer<QQuickItem> watched(editor);
        RichTextDocument *document = documentOf(editor);
        if (document)
            connect(document, &RichTextDocument::change, this, [this, slot, watched] {
                if (watched && m_editors.value(slot) == watched)
                    editorChanged(slot);
            });
    }
    editor->setProperty("editable", page->hasPermission());
    placeEditor(editor, *box);
    if (RichTextDocument *document = documentOf(editor))
        document->setMarkup(box->text); // only when it differs: a typing user keeps his caret
}

void DrawablePanel::syncEditors()
{
    WhiteboardPageModel *page = m_enabler ? m_enabler->model() : nullptr;
    if (!page)
        return;
    // A copy of the keys is needed, because syncEditor() may remove entries from m_editors during
    // the loop.
    const QList<int> held = m_editors.keys();
    for (int slot : held)
        if (slot >= page->shapesLength())
            syncEditor(slot);
    // Slots with other shapes and no editor are skipped; one that has an editor is visited even if
    // its text box is gone, so that the editor is removed.
    for (int slot = 0; slot < page->shapesLength(); ++slot)
        if (m_editors.contains(slot) || dynamic_cast<const Text *>(page->shapes()[size_t(slot)].get()))
            syncEditor(slot);
}

QString DrawablePanel::phoneMarkup(const QString &plainText)
{
    return RichTextMarkup::phoneTemplate(plainText);
}

// Carries typed text from the editor into its shape and reports it. The slot is looked up afresh,
// as the box may have been erased or replaced since the editor was made. Without permission
// nothing is stored or sent.
void DrawablePanel::editorChanged(int slot)
{
    WhiteboardPageModel *page = m_enabler ? m_enabler->model() : nullptr;
    QQuickItem *editor = m_editors.value(slot);
    RichTextDocument *document = documentOf(editor);
    if (!page || !document || slot >= page->shapesLength())
        return;
    const std::shared_ptr<WhiteboardShape> shape = page->shapes()[size_t(slot)];
    auto box = std::dynamic_pointer_cast<Text>(shape);
    if (!box || box->deleted || !page->hasPermission())
        return;
    QString markup;
    if (GlobalModel::isMobile()) {
        // A phone writes its plain text in its own template, and shows what it wrote.
        markup = phoneMarkup(document->plainText());
        document->setMarkup(markup);
    } else {
        markup = document->markup();
    }
    // QString counts UTF-16 units of two bytes, so 500 units are compared as 1000 bytes.
    if (markup.size() * 2 > WhiteboardKeys::MAX_TEXT_BYTES) {
        // Nobody would take a record this long; the box keeps its last text.
        qCInfo(lcWhiteboard) << "the text of box" << slot << "is too long to share; it stays as it was";
        document->setMarkup(box->text);
        return;
    }
    // The event carries the box itself and not the markup, so the text has to be stored before the
    // dispatch.
    box->text = markup;
    box->isFinal = true;
    // Filed on the page the editor stands on, whatever tab is current by now.
    ShapesChangedEvent(page->whiteboardIndex(), page->index(), box).dispatch();
}
