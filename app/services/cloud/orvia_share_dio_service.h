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

    // The caller reads the link with linkOf.
    QCoro::Task<Json> connectLink(
        QString description, QString param, QString thumbnail, QString title);

    // The link of a connectLink reply: the first non-blank of "link", "url" and "shortUrl",
    // at the top or under "data"; absent when there is none.
    [[nodiscard]] static std::optional<QString> linkOf(const Json &reply);
};

} // namespace orvia
