#pragma once

#include "services/cloud/cloud_dio_service.h"

#include <QList>

#include <optional>

namespace orvia {

// Rating answers: any map is returned as a copy, anything else as a new empty map.
class OrviaRatingDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    QCoro::Task<Json> getRating(QString type, Json body, QString token);
    // Page 0 with 20 rows, always.
    QCoro::Task<Json> getMember(QString type, QString id, QString token);
    QCoro::Task<> createRating(QString type, Json body, QString token);
    QCoro::Task<Json> checkRating(QString type, Json body, QString token);
    QCoro::Task<> updateStar(QString type, Json body, QString token);

private:
    [[nodiscard]] RequestOptions options(QString method, const QString &path, const QString &token,
        bool authErrorBypass = false) const;
};

} // namespace orvia
