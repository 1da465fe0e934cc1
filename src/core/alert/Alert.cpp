#include "core/alert/Alert.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAlert, "ozo.core.alert")

static Alert::Presenter &presenter()
{
    static Alert::Presenter p;
    return p;
}

void Alert::show(const QString &text, const QString &title, int flags, CloseHandler onClose)
{
    if (presenter()) {
        presenter()(text, title, flags, std::move(onClose));
        return;
    }
    qCWarning(lcAlert).noquote() << "message box:" << title << text;
}

void Alert::setPresenter(Presenter p)
{
    presenter() = std::move(p);
}
