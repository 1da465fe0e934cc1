/*
 * Loads the font resource and puts its first family into the application's default font. The
 * current default is copied and only its families replaced, so its size and weight stay.
 */
#include "shell/AppFont.h"

#include "shell/ShellLogging.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

QString AppFont::install()
{
    const int id = QFontDatabase::addApplicationFont(RESOURCE);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        qCWarning(lcShellView) << "the built-in Persian typeface could not be loaded";
        return {};
    }
    QFont font = QGuiApplication::font();
    font.setFamilies({families.first()});
    QGuiApplication::setFont(font);
    return families.first();
}
