/*
 * Holds what the slide viewers share: following a model's page and step, storing the document
 * name, and reporting state and size. Both a new source and a page or step signal end in the
 * virtual changePageStep, which subclasses override to load something. The setters for state and
 * sizes notify listeners and, where the picture is affected, ask for a repaint.
 */
#include "presenter/whiteboard/view/SlideViewer.h"

#include "core/model/GlobalModel.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"

#include <QPainter>

SlideViewer::SlideViewer(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setSize(QSizeF(CREATION_WIDTH, CREATION_HEIGHT));
}

SlideViewer::~SlideViewer() = default;

QString SlideViewer::loadingText()
{
    return GlobalModel::language() == QLatin1String("en") ? QStringLiteral("Loading the slide…")
                                                          : QStringLiteral("در حال بارگذاری اسلاید…");
}

QString SlideViewer::notAvailableText()
{
    return GlobalModel::language() == QLatin1String("en") ? QStringLiteral("This slide is not available.")
                                                          : QStringLiteral("این اسلاید در دسترس نیست.");
}

void SlideViewer::setModel(WhiteboardModel *model)
{
    // Dropped first, so a viewer handed another model no longer reacts to the former one. Nothing
    // is shown here; that waits for setDocumentSource or the next page signal.
    QObject::disconnect(m_follow);
    m_model = model;
    if (model)
        m_follow = connect(model, &WhiteboardModel::pageStepChanged, this, &SlideViewer::pageStepChanged);
}

void SlideViewer::setDocumentSource(const QString &source)
{
    if (m_documentSource != source) {
        m_documentSource = source;
        Q_EMIT documentSourceChanged();
    }
    // Runs for an unchanged name too, so a repeated call brings the viewer to the model's current
    // page.
    if (m_model)
        changePageStep(m_model->currentPageIndex(), m_model->currentStepIndex());
}

void SlideViewer::changePageStep(int, int) {}

void SlideViewer::pageStepChanged()
{
    if (m_model)
        changePageStep(m_model->currentPageIndex(), m_model->currentStepIndex());
}

void SlideViewer::setViewerState(const QString &state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT viewerStateChanged();
    update();
}

void SlideViewer::setDocumentSize(double width, double height)
{
    // Both sizes start as NaN, which equals nothing, so the first call gets through whatever its
    // values.
    if (m_documentWidth == width && m_documentHeight == height)
        return;
    m_documentWidth = width;
    m_documentHeight = height;
    Q_EMIT documentSizeChanged();
}

void SlideViewer::setViewerSize(double width, double height)
{
    setSize(QSizeF(width, height));
    update();
    // Emitted even when the size is the same, so listeners hear of every layout and not just of
    // changes.
    Q_EMIT laidOut();
}

void SlideViewer::paint(QPainter *) {}

void SlideViewer::paintMessage(QPainter *painter, const QString &text)
{
    painter->fillRect(boundingRect(), QColor(0xf4, 0xf6, 0xf9));
    painter->setPen(QColor(0x5a, 0x66, 0x77));
    QFont font = painter->font();
    font.setPixelSize(14);
    painter->setFont(font);
    // The margin of 8 on each side leaves 304 by 224 for the text in an item of 320 by 240.
    painter->drawText(boundingRect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, text);
}
