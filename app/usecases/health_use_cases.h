#pragma once

#include "core/result_value.h"
#include "repositories/device_repositories.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

struct DioServices;

// Whether the streamer is online or asleep, as one health check tells. (Not the health
// monitor's DeviceHealthStatus, its verdict over several checks.)
struct DeviceHealthCheck
{
    bool online = false;
    bool sleep = false;

    // A missing code counts as online; "error" alone means offline. Asleep when online and
    // "isSleep" is true or the code, trimmed and in any case, is "SLEEP".
    [[nodiscard]] static DeviceHealthCheck fromResponse(const DeviceHealthResponse &response);

    friend bool operator==(const DeviceHealthCheck &, const DeviceHealthCheck &) = default;
};

// The health check and the wake from standby, for whoever watches the streamer. Keeps nothing
// between calls; the callers pass the base.
class HealthUseCases
{
public:
    explicit HealthUseCases(OrviaHealthDioService &service) : m_repository(service) { }

    // The repository's result as it is.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> requestWake(
        QString base, std::optional<QString> token) const;
    // Never an error: a refused, failed or timed-out check reads as (false, false), so the
    // caller tells an offline streamer by `online` alone.
    [[nodiscard]] QCoro::Task<ResultValue<DeviceHealthCheck>> requestHealth(QString base,
        QString connectIp, QString connectName, int connectType, QString connectVer) const;

private:
    HealthRepository m_repository;
};

} // namespace orvia
