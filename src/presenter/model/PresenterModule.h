#pragma once

#include "core/eventmanager/BaseModule.h"

#include <QtQml/qqmlregistration.h>

class PresenterModel;

/// The base of every presenter tab: its index, kind, view state, caption and random id. The
/// closed flag belongs to the model, by index, so a tab that replaces another at the same index
/// has the flag of that index.
class PresenterModule : public BaseModule
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("tabs are made by the presenter area's loader")
    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(QString type READ type NOTIFY typeChanged)
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY captionChanged)
    Q_PROPERTY(bool closed READ closed NOTIFY closedChanged)
    Q_PROPERTY(bool toClose READ toClose NOTIFY toCloseChanged)

public:
    static inline const QString INIT_PANEL = QStringLiteral("init_panel");
    static inline const QString INIT_STATE = QStringLiteral("init_state");

    /// Registers itself with the presenter model at index. closed is accepted and not stored.
    explicit PresenterModule(int index, bool closed = false);
    ~PresenterModule() override;

    int index() const { return m_index; }
    QString type() const { return m_type; }
    void setType(const QString &type);
    QString state() const { return m_state; }
    /// Raises "panel_changed" on the tab, also when the state is unchanged.
    void setState(const QString &state);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    /// The model's closed flag of this tab's index.
    bool closed() const;
    /// Stores the flag in the model; closing also disconnects the tab.
    void setClosed(bool closed);
    bool toClose() const { return m_toClose; }
    void setToClose(bool toClose);
    /// A random whole number from 0 to 2^32 - 2, drawn at construction.
    quint32 uid() const { return m_uid; }
    /// Whether this tab is a placeholder that still waits for its content.
    bool isPlaceholder() const { return m_type == INIT_PANEL; }

    /// A "file_ready" value reached this tab's index; whiteboards follow their content with it.
    virtual void applyFileReady(int pages) { Q_UNUSED(pages); }

    /// Makes the tab a placeholder (kind "init_panel", state "init_state", caption NEW_PANEL).
    PresenterModule *makeBlank();

Q_SIGNALS:
    void typeChanged();
    void stateChanged();
    void captionChanged();
    void closedChanged();
    void toCloseChanged();

private:
    int m_index;
    QString m_type;
    QString m_state;
    QString m_caption;
    bool m_toClose = false;
    quint32 m_uid = 0;
};
