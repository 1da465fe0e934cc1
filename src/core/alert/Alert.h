#pragma once

#include <QString>
#include <functional>

/// The program's own modal message box. Buttons are chosen by flags; the pressed button's flag is
/// the close detail. Until the shell installs the presenter that shows boxes on screen, requests
/// go to the log.
class Alert
{
public:
    static constexpr int OK = 1;
    static constexpr int CANCEL = 2;
    static constexpr int YES = 4;
    static constexpr int NO = 8;

    using CloseHandler = std::function<void(int pressedFlag)>;
    using Presenter = std::function<void(const QString &text, const QString &title, int flags, CloseHandler onClose)>;

    static void show(const QString &text, const QString &title = {}, int flags = OK, CloseHandler onClose = {});
    /// Installs what shows the boxes (the QML message box, or a recorder in tests).
    static void setPresenter(Presenter presenter);
};
