#pragma once

#include "services/cloud/cloud_dio_service.h"

#include <QList>

#include <optional>

namespace orvia {

// The apps that the device app store offers for one streamer firmware.
class DudovOradeDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    // The apps offered for a firmware; 15 s to connect and to receive, never retried.
    QCoro::Task<Json> otaMatch(
        QString deviceKey, QString firmwareVersion, std::optional<QString> token);

    [[nodiscard]] static Json readApplications(const Json &body);
};

} // namespace orvia
