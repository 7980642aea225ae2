#include "repositories/device_repositories.h"

#include "core/logging.h"
#include "repositories/refused_command.h"
#include "repositories/repository_mixin.h"
#include "services/http/orvia_http_dio.h"
#include "services/streamer/orvia_device_menu_dio_service.h"
#include "services/streamer/orvia_device_name_dio_service.h"
#include "services/streamer/orvia_health_dio_service.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<ResultValue<bool>> HealthRepository::wakeFromStandby(
    QString base, std::optional<QString> token) const
{
    // The service turns down a blank base before sending anything.
    return refusedCommand<std::invalid_argument>(
        service().wakeFromStandby(std::move(base), std::move(token)));
}

QCoro::Task<ResultValue<DeviceHealthResponse>> HealthRepository::checkServer(
    QString base, QString connectIp, QString connectName, int connectType, QString connectVer) const
{
    return RepositoryMixin::convertedReply(service().checkServer(std::move(base),
        std::move(connectIp), std::move(connectName), connectType, std::move(connectVer)));
}

QCoro::Task<ResultValue<QList<DeviceMenuItem>>> DeviceMenuRepository::fetchMenu(QString base) const
{
    return RepositoryMixin::plainValue(service().fetchMenu(std::move(base)));
}

QCoro::Task<ResultValue<bool>> DeviceMenuRepository::setMenu(
    QString base, QList<DeviceMenuItem> menu, std::optional<QString> token) const
{
    return RepositoryMixin::command(
        service().setMenu(std::move(base), std::move(menu), std::move(token)));
}

QCoro::Task<ResultValue<std::optional<QString>>> DeviceNameRepository::fetchOrviaName(
    QString base) const
{
    return RepositoryMixin::plainValue(service().fetchOrviaName(std::move(base)));
}

QCoro::Task<ResultValue<std::optional<QString>>> DeviceNameRepository::fetchSpotifyName(
    QString base) const
{
    return RepositoryMixin::plainValue(service().fetchSpotifyName(std::move(base)));
}

QCoro::Task<ResultValue<bool>> DeviceNameRepository::setDeviceName(
    QString base, QString name, bool isDeviceName) const
{
    return RepositoryMixin::command(
        service().setDeviceName(std::move(base), std::move(name), isDeviceName));
}

} // namespace orvia
