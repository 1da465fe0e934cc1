#include "shell/layout/MobilePageModel.h"

MobilePageModel::MobilePageModel(const QList<QQuickItem *> &views, QObject *parent) : QAbstractListModel(parent)
{
    for (QQuickItem *view : views)
        m_views << view;
}

int MobilePageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_views.size());
}

QVariant MobilePageModel::data(const QModelIndex &index, int role) const
{
    if (role != PageViewRole || !index.isValid() || index.row() >= m_views.size())
        return {};
    return QVariant::fromValue<QQuickItem *>(m_views.at(index.row()));
}

QHash<int, QByteArray> MobilePageModel::roleNames() const
{
    return {{PageViewRole, "pageView"}};
}

QQuickItem *MobilePageModel::viewAt(int index) const
{
    return index >= 0 && index < m_views.size() ? m_views.at(index).data() : nullptr;
}
