#include "live/connection/assets/ConnectionMobileAssets.h"

#include "core/assets/MobileAssetsFactory.h"

namespace {

using K = IConnectionAssets::Key;

const IconRow<K> kRows[] = {
    {K::DOING_ICON, "doing.svg"},
    {K::DONE_ICON, "done.svg"},
    {K::FAIL_ICON, "fail.svg"},
    {K::WAIT_ICON, "wait.svg"},
    {K::CONNECTION_ICON, "connection.svg"},
};

} // namespace

ConnectionMobileAssets::ConnectionMobileAssets(QObject *parent)
    : IConnectionAssets(
          IconTable::of<IConnectionAssets>("connection icons", "qrc:/qt/qml/Ozo/Live/connection/assets/icons/", kRows),
          parent)
{
}

void ConnectionMobileAssets::install()
{
    MobileAssetsFactory::installMaker<IConnectionAssets>([] { return std::make_shared<ConnectionMobileAssets>(); });
}
