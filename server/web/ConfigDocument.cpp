#include "server/web/ConfigDocument.h"

#include <QList>
#include <QPair>

namespace ozo::server {

namespace {

using Values = QList<QPair<QString, QString>>;

QString entry(const QString &name, const Values &values, WebOptions::ConfigStyle style, const QString &indent)
{
    if (style == WebOptions::ConfigStyle::Attributes) {
        QString out = indent + QLatin1Char('<') + name;
        for (const auto &[key, value] : values)
            out += QStringLiteral(" %1=\"%2\"").arg(key, value.toHtmlEscaped());
        return out + QStringLiteral("/>\n");
    }
    QString out = indent + QStringLiteral("<%1>\n").arg(name);
    for (const auto &[key, value] : values)
        out += indent + QStringLiteral("  <%1>%2</%1>\n").arg(key, value.toHtmlEscaped());
    return out + indent + QStringLiteral("</%1>\n").arg(name);
}

} // namespace

QByteArray ConfigDocument::build(const WebOptions &options, const QString &applicationName)
{
    const auto style = options.configStyle;
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<configuration>\n");
    xml += QStringLiteral("  <fmsapps/>\n");
    xml += entry(QStringLiteral("repo"), {{QStringLiteral("path"), options.repoPath()}}, style, QStringLiteral("  "));
    xml += QStringLiteral("  <servlets>\n");
    xml += entry(kGatewayEntry, {{QStringLiteral("url"), options.gatewayPath()}}, style, QStringLiteral("    "));
    xml +=
        entry(QStringLiteral("upload"), {{QStringLiteral("url"), options.uploadPath()}}, style, QStringLiteral("    "));
    xml += entry(QStringLiteral("convert"), {{QStringLiteral("url"), options.convertPath()}}, style,
                 QStringLiteral("    "));
    xml += QStringLiteral("  </servlets>\n");
    xml += QStringLiteral("  <applications/>\n");
    xml += QStringLiteral("  <red5apps>\n");
    xml += entry(kApplicationKey, {{QStringLiteral("name"), applicationName}}, style, QStringLiteral("    "));
    xml += QStringLiteral("  </red5apps>\n</configuration>\n");
    return xml.toUtf8();
}

QByteArray ConfigDocument::malformed(const WebOptions &options, const QString &applicationName)
{
    QByteArray xml = build(options, applicationName);
    // Ends inside the servlets: the open elements are never closed.
    xml.truncate(xml.indexOf("<applications"));
    return xml + "<servlets attr=\n";
}

} // namespace ozo::server
