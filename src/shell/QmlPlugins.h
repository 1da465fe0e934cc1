#pragma once

// The static QML plugins of every library whose QML module the shell loads. Included once by
// each executable that shows the shell's views (the program and its QML tests); such an
// executable links ozo_qml_plugins. Without a plugin named here its module's import fails.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ozo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Ozo_LivePlugin)
Q_IMPORT_QML_PLUGIN(Ozo_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Ozo_PresenterPlugin)
Q_IMPORT_QML_PLUGIN(Ozo_WhiteboardPlugin)
Q_IMPORT_QML_PLUGIN(Ozo_MediaPlugin)
Q_IMPORT_QML_PLUGIN(Ozo_AttendeelistPlugin)
Q_IMPORT_QML_PLUGIN(Ozo_WidgetPlugin)
Q_IMPORT_QML_PLUGIN(Ozo_ChatPlugin)
Q_IMPORT_QML_PLUGIN(Ozo_NotePlugin)
Q_IMPORT_QML_PLUGIN(Ozo_ShellPlugin)
// The control skins, the style of every control (Skins::install()).
Q_IMPORT_QML_PLUGIN(Ozo_SkinsPlugin)
