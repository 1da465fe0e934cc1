#pragma once

#include "presenter/model/PresenterModule.h"

/// A whiteboard tab over blank pages, converted slides or an animated presentation: for now its
/// background, the readiness of its content and its tool.
class WhiteboardModel : public PresenterModule
{
    Q_OBJECT
    Q_PROPERTY(QString backgroundType READ backgroundType NOTIFY backgroundChanged)
    Q_PROPERTY(QString backgroundFile READ backgroundFile NOTIFY backgroundChanged)
    Q_PROPERTY(QString backgroundStatus READ backgroundStatus NOTIFY backgroundChanged)
    Q_PROPERTY(int numOfSlides READ numOfSlides NOTIFY backgroundChanged)
    Q_PROPERTY(int tool READ tool WRITE setTool NOTIFY toolChanged)

public:
    static inline const QString BLANK_BACKGROUND = QStringLiteral("blank");
    static inline const QString SIMPLE_SLIDE_BACKGROUND = QStringLiteral("simple");
    static inline const QString ANIMATED_SLIDE_BACKGROUND = QStringLiteral("animated");
    static inline const QString WHITEBOARD_STATE = QStringLiteral("whiteboard_state");
    static inline const QString BACKGROUND_FILE_AVAILABLE = QStringLiteral("background_file_available");
    static inline const QString BACKGROUND_FILE_NOT_AVAILABLE = QStringLiteral("background_file_not_available");
    static constexpr int SELECT = 0;
    static constexpr int LINE = 1;
    static constexpr int POINTER = 10;

    /// Installs the whiteboard tabs into the presenter's tab factory; called at start-up.
    static void install();

    explicit WhiteboardModel(int index, bool closed = false);

    QString backgroundType() const { return m_backgroundType; }
    QString backgroundFile() const { return m_backgroundFile; }
    QString backgroundStatus() const { return m_backgroundStatus; }
    int numOfSlides() const { return m_numOfSlides; }
    /// Sets the background kind and file, the caption and, from the tab's readiness, the pages.
    void setBackgroundContent(const QString &filename, const QString &type);
    void applyFileReady(int pages) override;

    int tool() const { return m_tool; }
    /// A local choice; only whether it is the pointer tool reaches the pointer's shared state:
    /// choosing it turns sharing on, leaving it turns sharing off.
    Q_INVOKABLE void setTool(int tool);

Q_SIGNALS:
    void backgroundChanged();
    void toolChanged();

private:
    QString m_backgroundType;
    QString m_backgroundFile;
    QString m_backgroundStatus;
    int m_numOfSlides = 0;
    int m_tool = SELECT;
};
