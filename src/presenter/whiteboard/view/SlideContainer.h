#pragma once

#include "presenter/whiteboard/view/AnimatedSlideViewer.h"
#include "presenter/whiteboard/view/SimpleSlideViewer.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

/// Shows a whiteboard tab's background: nothing for a blank board, converted slide images, or an
/// animated document. It picks the viewer for the tab's kind, hands it the tab and the document,
/// and after every layout of the shown viewer reports its size ("content_size_changed" on the
/// presenter model).
class SlideContainer : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("presenter/whiteboard/model/WhiteboardModel.h")
    Q_MOC_INCLUDE("presenter/whiteboard/view/SlideViewer.h")
    Q_PROPERTY(WhiteboardModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString containerState READ containerState NOTIFY containerStateChanged)
    Q_PROPERTY(SlideViewer *slideViewer READ slideViewer NOTIFY containerStateChanged)
    Q_PROPERTY(double documentWidth READ documentWidth NOTIFY documentSizeChanged)
    Q_PROPERTY(double documentHeight READ documentHeight NOTIFY documentSizeChanged)

public:
    static inline const QString BLANK_STATE = QStringLiteral("blank_state");
    static inline const QString SIMPLE_STATE = QStringLiteral("simple_state");
    static inline const QString ANIMATED_STATE = QStringLiteral("animated_state");

    explicit SlideContainer(QQuickItem *parent = nullptr);
    ~SlideContainer() override;

    WhiteboardModel *model() const { return m_model; }
    /// Shows that tab; the tab already shown, or none, changes nothing.
    void setModel(WhiteboardModel *model);
    QString containerState() const { return m_state; }
    /// The viewer of the tab's kind, none for a blank board.
    SlideViewer *slideViewer() const;
    SimpleSlideViewer *simpleSlideViewer() const { return m_simple; }
    AnimatedSlideViewer *animatedSlideViewer() const { return m_animated; }
    double documentWidth() const { return m_documentWidth; }
    double documentHeight() const { return m_documentHeight; }

Q_SIGNALS:
    void modelChanged();
    void containerStateChanged();
    void documentSizeChanged();

private:
    void backgroundChanged();
    void handOver();
    void viewerLaidOut(SlideViewer *viewer);

    QPointer<WhiteboardModel> m_model;
    QString m_source;
    QString m_state = BLANK_STATE;
    QPointer<SimpleSlideViewer> m_simple;
    QPointer<AnimatedSlideViewer> m_animated;
    double m_documentWidth = qQNaN();
    double m_documentHeight = qQNaN();
    QMetaObject::Connection m_backgroundWatch;
};
