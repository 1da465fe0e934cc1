#pragma once

#include "core/alert/Alert.h"

#include <QList>
#include <QPointer>
#include <QStringList>

/// Shows message boxes to a test instead of on screen while alive: records each box's message and
/// keeps the box until the end, when the boxes nobody closed are deleted and the view restored.
class FakeAlertPresenter
{
public:
    FakeAlertPresenter()
    {
        Alert::setPresenter([this](Alert *box) {
            messages << box->message();
            m_boxes << box;
        });
    }
    ~FakeAlertPresenter()
    {
        Alert::setPresenter({});
        for (const QPointer<Alert> &box : std::as_const(m_boxes))
            delete box.data();
    }
    FakeAlertPresenter(const FakeAlertPresenter &) = delete;
    FakeAlertPresenter &operator=(const FakeAlertPresenter &) = delete;

    QStringList messages;

private:
    QList<QPointer<Alert>> m_boxes;
};
