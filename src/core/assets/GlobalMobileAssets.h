#pragma once

#include "core/assets/IGlobalAssets.h"

/// The phone's session-wide icons, pictures of the core's QML module.
class GlobalMobileAssets : public IGlobalAssets
{
    Q_OBJECT

public:
    explicit GlobalMobileAssets(QObject *parent = nullptr);

    QUrl OK_ICON() const override { return m_ok; }
    QUrl CANCEL_ICON() const override { return m_cancel; }
    QUrl UPLOAD_ICON() const override { return m_upload; }
    QUrl FINISH_CLASS_ICON() const override { return m_finish; }
    QUrl LOBBY_ICON() const override { return m_lobby; }
    QUrl PRESENTATION_ICON() const override { return m_presentation; }
    QUrl DESKSHARE_ICON() const override { return m_deskshare; }

private:
    QUrl m_ok;
    QUrl m_cancel;
    QUrl m_upload;
    QUrl m_finish;
    QUrl m_lobby;
    QUrl m_presentation;
    QUrl m_deskshare;
};
