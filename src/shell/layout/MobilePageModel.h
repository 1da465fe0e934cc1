#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

/// The pages of the phone layout's paged list, in order: each record holds the one view shown on
/// that page (role "pageView"). The page holders take the views from here.
class MobilePageModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the phone layout makes its pages")

public:
    enum Role
    {
        PageViewRole = Qt::UserRole + 1
    };

    explicit MobilePageModel(const QList<QQuickItem *> &views, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// The view of page index, or none.
    QQuickItem *viewAt(int index) const;

private:
    QList<QPointer<QQuickItem>> m_views;
};
