#pragma once

#include "core/eventmanager/BaseModuleViewer.h"
#include "core/seams/ILayoutManager.h"
#include "core/seams/IShellViews.h"

#include <QHash>
#include <QStringList>
#include <memory>

/// A layout that only counts how often it was organized.
class FakeLayout : public ILayoutManager
{
public:
    explicit FakeLayout(const QString &name, QStringList *log) : m_name(name), m_log(log) {}
    QQuickItem *organize() override
    {
        ++organizeCount;
        if (m_log)
            m_log->append(QStringLiteral("organize:") + m_name);
        return rootView;
    }
    bool hasMediaOwnerPanel() const override { return false; }
    bool publishersInAttendanceList() const override { return false; }
    int index() const override { return 0; }
    QString name() const override { return m_name; }
    int organizeCount = 0;
    /// What organize() hands back.
    QQuickItem *rootView = nullptr;

private:
    QString m_name;
    QStringList *m_log;
};

/// Shell views for tests: plain items instead of QML views, and the four known layouts.
/// Installs itself while alive.
class FakeShellViews : public IShellViews
{
public:
    FakeShellViews();
    ~FakeShellViews() override;

    BaseModuleViewer *createRootView(GlobalModel *model, bool mobile) override;
    QQuickItem *createInfoPanel(GlobalModel *model, bool mobile) override;
    ILayoutManager *getLayout(const QString &name, BaseModuleViewer *rootView) override;

    FakeLayout *layout(const QString &name) const { return m_layouts.value(name).get(); }
    QStringList log;
    bool lastRootMobile = false;

private:
    QHash<QString, std::shared_ptr<FakeLayout>> m_layouts;
};
