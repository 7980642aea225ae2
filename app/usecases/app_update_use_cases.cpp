/*
 * Forwards a firmware version to the cloud lookup and awaits the reply inside the try block, so a
 * standard exception thrown there becomes an empty answer.
 */
#include "usecases/app_update_use_cases.h"

#include "services/cloud/orvia_app_update_dio_service.h"

#include <exception>

namespace orvia {

QCoro::Task<std::optional<QString>> AppUpdateUseCases::fetchTargetVersion(QString otaVersion)
{
    QCoro::Task<std::optional<QString>> request
        = m_service.fetchRcVersion(m_service.bases().cloud, std::move(otaVersion));
    try {
        co_return co_await std::move(request);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

} // namespace orvia
