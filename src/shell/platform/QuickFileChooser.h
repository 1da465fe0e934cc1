#pragma once

#include "core/platform/INativeFileChooser.h"

#include <QObject>
#include <QPointer>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

/// The system's file chooser on Linux: Qt Quick's file dialog, which is the desktop's own dialog
/// (its portal where there is one) and Qt's dialog elsewhere. One dialog is open at a time; a new
/// browse replaces the one that is open, whose callback then runs with no file.
class QuickFileChooser : public QObject, public INativeFileChooser
{
    Q_OBJECT
public:
    QuickFileChooser(QQmlEngine *engine, QQuickWindow *window, QObject *parent = nullptr);
    ~QuickFileChooser() override;

    void browse(const QString &caption, const QString &filterPattern, Callback callback) override;

    /// The dialog that is open, for tests; null when none is.
    QObject *dialog() const { return m_dialog; }
    /// Name filters for the dialog from a "*.pdf;*.ppt" pattern ("*" for every kind).
    static QStringList nameFilters(const QString &caption, const QString &filterPattern);

private Q_SLOTS:
    void onAccepted();
    void onRejected();

private:
    void finish(const QString &file);

    QQmlEngine *m_engine;
    QPointer<QQuickWindow> m_window;
    QPointer<QObject> m_dialog;
    /// What had the keyboard before the dialog; it gets it back when the dialog goes.
    QPointer<QQuickItem> m_focusBefore;
    Callback m_callback;
};
