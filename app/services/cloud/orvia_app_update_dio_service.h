#pragma once

#include "services/cloud/cloud_dio_service.h"

#include <QList>

#include <optional>

namespace orvia {

// Asks the cloud for the current version of this app.
class OrviaAppUpdateDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    // The first remote-control version the cloud lists for this app, or absent.
    QCoro::Task<std::optional<QString>> fetchRcVersion(QString base, QString firmwareVersion);

    [[nodiscard]] static std::optional<QString> readVersion(const Json &body);
};

} // namespace orvia
