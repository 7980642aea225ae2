#pragma once

#include "services/cloud/cloud_dio_service.h"

#include <QList>

#include <optional>

namespace orvia {

// Share links for content items; the client's default cloud headers apply.
class OrviaShareDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    // The caller reads "link", else "url", else "shortUrl".
    QCoro::Task<Json> connectLink(
        QString description, QString param, QString thumbnail, QString title);
};

} // namespace orvia
