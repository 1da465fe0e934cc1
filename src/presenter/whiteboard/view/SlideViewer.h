#pragma once

#include "presenter/whiteboard/model/WhiteboardModel.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

/// The base of the slide viewers: it follows a whiteboard tab's page and step and shows one
/// document of it. It never writes shared state.
class SlideViewer : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("slide viewers are made by the slide container")
    Q_PROPERTY(QString documentSource READ documentSource NOTIFY documentSourceChanged)
    Q_PROPERTY(double documentWidth READ documentWidth NOTIFY documentSizeChanged)
    Q_PROPERTY(double documentHeight READ documentHeight NOTIFY documentSizeChanged)
    Q_PROPERTY(QString viewerState READ viewerState NOTIFY viewerStateChanged)

public:
    static constexpr double CREATION_WIDTH = 640;
    static constexpr double CREATION_HEIGHT = 480;

    explicit SlideViewer(QQuickItem *parent = nullptr);
    ~SlideViewer() override;

    WhiteboardModel *model() const { return m_model; }
    /// Follows the tab's page and step changes; none only stops following.
    void setModel(WhiteboardModel *model);
    QString documentSource() const { return m_documentSource; }
    /// Stores the name, then shows the tab's current page and step.
    virtual void setDocumentSource(const QString &source);

    double documentWidth() const { return m_documentWidth; }
    double documentHeight() const { return m_documentHeight; }
    QString viewerState() const { return m_state; }

    /// Shows a page and step of the document (nothing in the base).
    virtual void changePageStep(int page, int step);

    void paint(QPainter *painter) override;

    /// The viewers' own texts in the session's language.
    static QString loadingText();
    static QString notAvailableText();

Q_SIGNALS:
    void documentSourceChanged();
    void documentSizeChanged();
    void viewerStateChanged();
    /// The viewer has been laid out again (its size may have changed).
    void laidOut();

protected:
    void setViewerState(const QString &state);
    void setDocumentSize(double width, double height);
    void setViewerSize(double width, double height);
    void paintMessage(QPainter *painter, const QString &text);

    QPointer<WhiteboardModel> m_model;
    QString m_documentSource;

private:
    void pageStepChanged();

    double m_documentWidth = qQNaN();
    double m_documentHeight = qQNaN();
    QString m_state;
    QMetaObject::Connection m_follow;
};
