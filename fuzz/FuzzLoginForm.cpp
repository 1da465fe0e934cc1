// The login page's form body: its fields read back, and the user name written into the form page
// again as the server does after a refused login. It must never crash, and no field can add markup
// to the page it is written into.
#include "server/web/LoginPage.h"

#include <cstdint>
#include <cstdlib>

using ozo::server::LoginPage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const QHash<QString, QString> fields = LoginPage::formFields(body);
    const QString username = fields.value(QStringLiteral("username"));
    const QByteArray page = LoginPage::form(QStringLiteral("/Quilo/login.jsp?dest=app"), username, true);
    static const QByteArray refusedEmpty =
        LoginPage::form(QStringLiteral("/Quilo/login.jsp?dest=app"), QString(), true);
    if (page.count('<') != refusedEmpty.count('<') || page.count('"') != refusedEmpty.count('"'))
        std::abort();
    return 0;
}
