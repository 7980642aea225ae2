#pragma once

#include "core/result_value.h"
#include "services/records/device_health_response.h"
#include "services/records/device_menu_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

class OrviaDeviceMenuDioService;
class OrviaDeviceNameDioService;
class OrviaHealthDioService;
class OrviaHttpDio;

// The streamer's health check and the wake from standby. Both get through while the app
// believes the streamer is offline and are never retried. `base` is the control API base.
class HealthRepository
{
public:
    // `http` must outlive the repository.
    explicit HealthRepository(OrviaHttpDio &http);

    HealthRepository(const HealthRepository &) = delete;
    HealthRepository &operator=(const HealthRepository &) = delete;

    // A blank base sends nothing and fails with "wakeFromStandby: empty control base".
    [[nodiscard]] QCoro::Task<ResultValue<bool>> wakeFromStandby(
        QString base, std::optional<QString> token) const;
    // Tells the streamer who asks (this computer's address and the client identity) and the
    // notification port 9001. An unauthorised answer passes through as its exception.
    [[nodiscard]] QCoro::Task<ResultValue<DeviceHealthResponse>> checkServer(QString base,
        QString connectIp, QString connectName, int connectType, QString connectVer) const;

private:
    [[nodiscard]] OrviaHealthDioService &service() const;

    OrviaHttpDio &m_http;
};

// The streamer's editable home menu: which services and sections it shows, in its order.
class DeviceMenuRepository
{
public:
    explicit DeviceMenuRepository(OrviaHttpDio &http);

    DeviceMenuRepository(const DeviceMenuRepository &) = delete;
    DeviceMenuRepository &operator=(const DeviceMenuRepository &) = delete;

    // An answer of another shape gives no entries, not an error.
    [[nodiscard]] QCoro::Task<ResultValue<QList<DeviceMenuItem>>> fetchMenu(QString base) const;
    // The entries go back as their own maps, with the caller's edits, in the order given.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setMenu(
        QString base, QList<DeviceMenuItem> menu, std::optional<QString> token) const;

private:
    [[nodiscard]] OrviaDeviceMenuDioService &service() const;

    OrviaHttpDio &m_http;
};

// The streamer's own name and the name it offers Spotify Connect under.
class DeviceNameRepository
{
public:
    explicit DeviceNameRepository(OrviaHttpDio &http);

    DeviceNameRepository(const DeviceNameRepository &) = delete;
    DeviceNameRepository &operator=(const DeviceNameRepository &) = delete;

    // The trimmed name; data absent (without an error) when the answer holds none.
    [[nodiscard]] QCoro::Task<ResultValue<std::optional<QString>>> fetchOrviaName(
        QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<std::optional<QString>>> fetchSpotifyName(
        QString base) const;
    // `isDeviceName` true renames the streamer, false its Spotify Connect name.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setDeviceName(
        QString base, QString name, bool isDeviceName) const;

private:
    [[nodiscard]] OrviaDeviceNameDioService &service() const;

    OrviaHttpDio &m_http;
};

} // namespace orvia
