// The configuration document as the client reads it: the XML tree, the Configuration made from its
// root, and every value the start-up reads from it. It must never crash, and an application name it
// gives can only ever be the last segment of the media address.
#include "core/util/XmlTree.h"
#include "core/vo/Configuration.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    const QVariant tree = XmlTree::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &error);
    if (!tree.isValid())
        return 0;
    const auto configuration = Configuration::fromDocument(tree.toMap().value(QStringLiteral("configuration")));
    if (!configuration)
        return 0;
    configuration->servicesURL();
    configuration->uploadURL();
    configuration->convertURL();
    const QString address =
        configuration->red5URI(QStringLiteral("rtmp"), QStringLiteral("Tamvo"), QStringLiteral("h"));
    if (!address.isEmpty() && !address.startsWith(QLatin1String("rtmp://h/")))
        std::abort();
    return 0;
}
