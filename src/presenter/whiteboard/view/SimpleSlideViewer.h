#pragma once

#include "presenter/whiteboard/view/SlideViewer.h"

#include <QImage>
#include <QPointer>
#include <QUrl>

class QNetworkReply;

/// Shows one converted slide image per page, loaded from the content repository (or a recording)
/// through the path resolver. While a slide loads it stands 320 by 240 with a loading notice;
/// loaded, it takes the slide's natural size. A failed load is asked for again after 1 s, then
/// after ever longer waits up to 30 s; from the third failure in a row it says the slide is not
/// available (and keeps trying). Only images are loaded, never code.
class SimpleSlideViewer : public SlideViewer
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the slide container")
    Q_PROPERTY(int page READ page NOTIFY requested)
    Q_PROPERTY(QString location READ location NOTIFY requested)
    Q_PROPERTY(int failures READ failures NOTIFY viewerStateChanged)

public:
    static inline const QString PRELOADER = QStringLiteral("preloader");
    static inline const QString MAIN = QStringLiteral("main");
    static inline const QString UNAVAILABLE = QStringLiteral("unavailable");
    static constexpr double PRELOADER_WIDTH = 320;
    static constexpr double PRELOADER_HEIGHT = 240;
    static constexpr int FIRST_RETRY_MS = 1000;
    static constexpr int LONGEST_RETRY_MS = 30000;
    static constexpr int FAILURES_BEFORE_UNAVAILABLE = 3;

    explicit SimpleSlideViewer(QQuickItem *parent = nullptr);
    ~SimpleSlideViewer() override;

    /// The wait before the next attempt after that many failures in a row.
    static int retryDelayMs(int failures);

    void setDocumentSource(const QString &source) override;
    void changePageStep(int page, int step) override;

    int page() const { return m_page; }
    int step() const { return m_step; }
    /// The location asked for last; empty when the name was refused.
    QString location() const { return m_location; }
    int failures() const { return m_failures; }
    /// How many loads have been started (for tests).
    int loadsStarted() const { return m_loads; }
    QSize naturalSize() const { return m_image.size(); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void requested();
    void loaded();
    void failed();

private:
    void load(const QString &location);
    void finished(QNetworkReply *reply);
    void succeeded(const QImage &image);
    void failedLoad(const QString &why);
    void cancel();
    void showPreloader();

    int m_page = -1;
    int m_step = -1;
    bool m_forceReload = true;
    QString m_location;
    QImage m_image;
    int m_failures = 0;
    int m_loads = 0;
    int m_retryTimer = 0;
    QPointer<QNetworkReply> m_reply;
};
