#pragma once

#include "core/result_value.h"
#include "repositories/service_repository.h"
#include "services/records/device_health_response.h"
#include "services/records/device_menu_records.h"
#include "services/streamer/orvia_device_menu_dio_service.h"
#include "services/streamer/orvia_device_name_dio_service.h"
#include "services/streamer/orvia_health_dio_service.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The streamer's health check and the wake from standby. Both get through while the app
// believes the streamer is offline and are never retried. `base` is the control API base.
class HealthRepository : private ServiceRepository<OrviaHealthDioService>
{
public:
    // `service` must outlive the repository.
    explicit HealthRepository(OrviaHealthDioService &service)
        : ServiceRepository(service, "HealthRepository")
    { }

    // A blank base sends nothing and fails with "wakeFromStandby: empty control base".
    [[nodiscard]] QCoro::Task<ResultValue<bool>> wakeFromStandby(
        QString base, std::optional<QString> token) const;
    // Tells the streamer who asks (this computer's address and the client identity) and the
    // notification port 9001. An unauthorised answer passes through as its exception.
    [[nodiscard]] QCoro::Task<ResultValue<DeviceHealthResponse>> checkServer(QString base,
        QString connectIp, QString connectName, int connectType, QString connectVer) const;
};

// The streamer's editable home menu: which services and sections it shows, in its order.
class DeviceMenuRepository : private ServiceRepository<OrviaDeviceMenuDioService>
{
public:
    // `service` must outlive the repository.
    explicit DeviceMenuRepository(OrviaDeviceMenuDioService &service)
        : ServiceRepository(service, "DeviceMenuRepository")
    { }

    // An answer of another shape gives no entries, not an error.
    [[nodiscard]] QCoro::Task<ResultValue<QList<DeviceMenuItem>>> fetchMenu(QString base) const;
    // The entries go back as their own maps, with the caller's edits, in the order given.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setMenu(
        QString base, QList<DeviceMenuItem> menu, std::optional<QString> token) const;
};

// The streamer's own name and the name it offers Spotify Connect under.
class DeviceNameRepository : private ServiceRepository<OrviaDeviceNameDioService>
{
public:
    // `service` must outlive the repository.
    explicit DeviceNameRepository(OrviaDeviceNameDioService &service)
        : ServiceRepository(service, "DeviceNameRepository")
    { }

    // The trimmed name; data absent (without an error) when the answer holds none.
    [[nodiscard]] QCoro::Task<ResultValue<std::optional<QString>>> fetchOrviaName(
        QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<std::optional<QString>>> fetchSpotifyName(
        QString base) const;
    // `isDeviceName` true renames the streamer, false its Spotify Connect name.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setDeviceName(
        QString base, QString name, bool isDeviceName) const;
};

} // namespace orvia
