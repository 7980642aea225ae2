#pragma once

#include "services/cloud/cloud_dio_service.h"

#include <QList>

#include <optional>

namespace orvia {

// The classical-music catalogue of the cloud. Failures reach the caller.
class OrviaClassicDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    QCoro::Task<Json> categories(QString token);
    // `entityPath`'s "/"-separated segments are encoded one by one. The map elements of a
    // list reply; anything else gives an empty list.
    QCoro::Task<Json> entity(QString entityPath, QString token);

private:
    [[nodiscard]] RequestOptions options(const QString &path, const QString &token) const;
};

} // namespace orvia
