#pragma once

#include "core/eventmanager/BaseModule.h"
#include "core/util/AreaSingleton.h"
#include "presenter/pointer/vo/OzoPoint.h"

#include <QPointF>
#include <QtQml/qqmlregistration.h>
#include <memory>

class IPointerAssets;
class PointerEventLoader;
class PointerSharedPropertyManager;
class QJSEngine;
class QQmlEngine;
#include <QQuickItem>

/// The presenter's shared pointer: its last reported position and whether sharing is on. A child
/// of the presenter area, so the presenter's owners move it.
class PointerModel : public BaseModule, public AreaSingleton<PointerModel>
{
    friend class AreaSingleton<PointerModel>;
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_MOC_INCLUDE("presenter/pointer/assets/IPointerAssets.h")
    Q_PROPERTY(QPointF location READ locationPoint NOTIFY locationChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(qreal marginX READ marginX WRITE setMarginX NOTIFY marginChanged)
    Q_PROPERTY(qreal marginY READ marginY WRITE setMarginY NOTIFY marginChanged)
    Q_PROPERTY(IPointerAssets *mAssets READ mAssets NOTIFY assetsChanged)

public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    static inline const QString NAME = QStringLiteral("pointer");

    static PointerModel *create(QQmlEngine *, QJSEngine *);

    bool hasLocation() const { return m_hasLocation; }
    OzoPoint location() const { return m_location; }
    QPointF locationPoint() const { return m_location.toPointF(); }
    /// Raises "pointer_moved" on every call, also for the same position.
    void setLocation(const OzoPoint &location);
    bool enabled() const { return m_enabled; }
    /// Raises "pointer_enabled" or "pointer_disabled" only on a change.
    void setEnabled(bool enabled);
    qreal marginX() const { return m_marginX; }
    void setMarginX(qreal margin);
    qreal marginY() const { return m_marginY; }
    void setMarginY(qreal margin);

    IPointerAssets *mAssets() const { return m_assets; }
    /// None until the area starts.
    PointerSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }

    /// Puts the pointer view into a whiteboard's presenter panel, over that content.
    Q_INVOKABLE void placeView(QQuickItem *panel, QQuickItem *content);

    /// Starts the area once: its icon set, its writer and the request for its object.
    void initComponents() override;
    /// Sharing off without an event; the position stays.
    void reset() override;

Q_SIGNALS:
    void locationChanged();
    void enabledChanged();
    void marginChanged();

private:
    PointerModel();
    ~PointerModel() override;

    OzoPoint m_location;
    bool m_hasLocation = false;
    bool m_enabled = false;
    qreal m_marginX = 0;
    qreal m_marginY = 0;
    IPointerAssets *m_assets = nullptr;
    std::unique_ptr<PointerEventLoader> m_loader;
    std::unique_ptr<PointerSharedPropertyManager> m_writer;
};
