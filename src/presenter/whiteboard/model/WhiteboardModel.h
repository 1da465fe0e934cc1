#pragma once

#include "presenter/model/PresenterModule.h"

#include <QPointF>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class EventDispatcher;
class IWhiteboardAssets;
class IWhiteboardLanguage;
class WhiteboardEventLoader;
class WhiteboardPageModel;
class WhiteboardSharedPropertyManager;

/// A whiteboard tab over blank pages, converted slides or an animated presentation: its shared
/// page, step and visible area, the participant's own tool and pen, its background and its pages.
class WhiteboardModel : public PresenterModule
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("whiteboard tabs are made by the presenter area's tab factory")
    Q_MOC_INCLUDE("presenter/whiteboard/lang/IWhiteboardLanguage.h")
    Q_MOC_INCLUDE("presenter/whiteboard/assets/IWhiteboardAssets.h")
    Q_MOC_INCLUDE("presenter/whiteboard/page/model/WhiteboardPageModel.h")
    Q_PROPERTY(int selectedTool READ selectedTool WRITE setSelectedTool NOTIFY toolChanged)
    Q_PROPERTY(int tool READ selectedTool WRITE setSelectedTool NOTIFY toolChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY penChanged)
    Q_PROPERTY(quint32 lineColor READ lineColor WRITE setLineColor NOTIFY penChanged)
    Q_PROPERTY(double lineAlpha READ lineAlpha WRITE setLineAlpha NOTIFY penChanged)
    Q_PROPERTY(quint32 fillColor READ fillColor WRITE setFillColor NOTIFY penChanged)
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY visibleAreaChanged)
    Q_PROPERTY(double rotation READ rotation WRITE setRotation NOTIFY rotationChanged)
    Q_PROPERTY(int currentPageIndex READ currentPageIndex WRITE setCurrentPageIndex NOTIFY pageStepChanged)
    Q_PROPERTY(int currentStepIndex READ currentStepIndex WRITE setCurrentStepIndex NOTIFY pageStepChanged)
    Q_PROPERTY(QString backgroundType READ backgroundType NOTIFY backgroundChanged)
    Q_PROPERTY(QString backgroundFilename READ backgroundFilename NOTIFY backgroundChanged)
    Q_PROPERTY(QString backgroundStatus READ backgroundStatus WRITE setBackgroundStatus NOTIFY backgroundChanged)
    Q_PROPERTY(double numOfSlides READ numOfSlides WRITE setNumOfSlides NOTIFY backgroundChanged)
    Q_PROPERTY(IWhiteboardLanguage *mLang READ mLang CONSTANT)
    Q_PROPERTY(IWhiteboardAssets *mAssets READ mAssets CONSTANT)

public:
    static inline const QString NAME = QStringLiteral("whiteboard");
    static inline const QString BLANK_BACKGROUND = QStringLiteral("blank");
    static inline const QString SIMPLE_SLIDE_BACKGROUND = QStringLiteral("simple");
    static inline const QString ANIMATED_SLIDE_BACKGROUND = QStringLiteral("animated");
    static inline const QString WHITEBOARD_STATE = QStringLiteral("whiteboard_state");
    static inline const QString BACKGROUND_FILE_AVAILABLE = QStringLiteral("background_file_available");
    static inline const QString BACKGROUND_FILE_NOT_AVAILABLE = QStringLiteral("background_file_not_available");
    static constexpr int BLANK_WHITEBOARD_WIDTH = 800;
    static constexpr int BLANK_WHITEBOARD_HEIGHT = 600;

    // The tools table; shape records carry the same numbers as their type.
    static constexpr int NO_TOOL = -2;
    static constexpr int MOVE = -1;
    static constexpr int SELECT = 0;
    static constexpr int LINE = 1;
    static constexpr int RECTANGLE = 2;
    static constexpr int CIRCLE = 3;
    static constexpr int FREEHAND = 4;
    static constexpr int TEXT = 5;
    static constexpr int STAMPIMAGE = 6;
    static constexpr int ERASER = 8;
    static constexpr int WHITEPEN = 9;
    static constexpr int POINTER = 10;
    static constexpr int HANDDRAG = 11;

    /// The colour value a menu's "no colour" (-1) becomes in an unsigned field.
    static constexpr quint32 NO_COLOR = 0xFFFFFFFFu;

    /// The conversion progress model of a file in a mode ("animated" or "simple"): an object that
    /// raises CHECK_CONTENT_RESULT when its conversion ends; the content files' own by default.
    using ProgressModelMaker = std::function<EventDispatcher *(const QString &filename, const QString &mode)>;
    static void installProgressModelMaker(ProgressModelMaker maker);

    /// Installs the whiteboard tabs into the presenter's tab factory; called at start-up.
    static void install();

    explicit WhiteboardModel(int index, bool closed = false);
    ~WhiteboardModel() override;

    /// Sets the background kind and file, the caption and, from the tab's readiness, the pages.
    void setBackgroundContent(const QString &filename, const QString &type);
    void applyFileReady(int pages) override;

    /// The page of that number, the current page for -1; made on first request.
    Q_INVOKABLE WhiteboardPageModel *getPage(int page = -1);
    /// The pages made so far, by number.
    QList<int> pageNumbers() const;

    /// A pen setting from the tool menus: "lineWidth", "lineColor", "lineAlpha" or "fillColor". A
    /// colour of -1 (no colour) is stored as 4294967295.
    Q_INVOKABLE void updateProperties(const QString &property, const QVariant &value);

    int selectedTool() const { return m_tool; }
    /// A local choice; only whether it is the pointer tool reaches the pointer's shared state.
    void setSelectedTool(int tool);
    Q_INVOKABLE void setTool(int tool) { setSelectedTool(tool); }

    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    quint32 lineColor() const { return m_lineColor; }
    void setLineColor(quint32 color);
    double lineAlpha() const { return m_lineAlpha; }
    void setLineAlpha(double alpha);
    quint32 fillColor() const { return m_fillColor; }
    void setFillColor(quint32 color);

    double zoom() const { return m_zoom; }
    /// Stores and raises "visible_area_changed"; a zoom that is not finite or outside 0.05 to 20 is
    /// refused, so no viewport ever divides by it.
    void setZoom(double zoom);
    std::optional<QPointF> centerPoint() const { return m_centerPoint; }
    void setCenterPoint(const std::optional<QPointF> &point);
    double rotation() const { return m_rotation; }
    void setRotation(double rotation);

    int currentPageIndex() const { return m_page; }
    /// Stores the page, sets the step to 0 and raises "page_step_changed" once.
    void setCurrentPageIndex(int page);
    int currentStepIndex() const { return m_step; }
    void setCurrentStepIndex(int step);

    QString backgroundType() const { return m_backgroundType; }
    QString backgroundFilename() const { return m_backgroundFile; }
    QString backgroundFile() const { return m_backgroundFile; }
    /// "background_file_available" in playback, else the stored value.
    QString backgroundStatus() const;
    void setBackgroundStatus(const QString &status);
    double numOfSlides() const { return m_numOfSlides; }
    void setNumOfSlides(double slides);
    EventDispatcher *progressModel() const { return m_progressModel; }

    IWhiteboardLanguage *mLang() const { return m_lang.get(); }
    IWhiteboardAssets *mAssets() const { return m_assets; }
    WhiteboardSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }

    void initComponents() override;
    /// Playback rewinds: no centre, zoom 1, no pages, page 1 and step 1, no slide count; raises
    /// nothing. Tool, pen, rotation and background stay.
    void reset() override;

Q_SIGNALS:
    void backgroundChanged();
    void toolChanged();
    void penChanged();
    void visibleAreaChanged();
    void rotationChanged();
    void pageStepChanged();
    void pagesChanged();

private:
    void raise(const QString &type);
    void onContentChecked(double count);

    QString m_backgroundType;
    QString m_backgroundFile;
    QString m_backgroundStatus;
    double m_numOfSlides = -1;
    int m_tool = SELECT;
    double m_lineWidth = 2;
    quint32 m_lineColor = 1;
    double m_lineAlpha = 1;
    quint32 m_fillColor = 1;
    double m_zoom = 1;
    std::optional<QPointF> m_centerPoint;
    double m_rotation = 0;
    int m_page = 1;
    int m_step = 1;
    std::map<int, WhiteboardPageModel *> m_pages;
    QPointer<EventDispatcher> m_progressModel;
    std::unique_ptr<IWhiteboardLanguage> m_lang;
    IWhiteboardAssets *m_assets = nullptr;
    std::unique_ptr<WhiteboardEventLoader> m_loader;
    std::unique_ptr<WhiteboardSharedPropertyManager> m_writer;
};
