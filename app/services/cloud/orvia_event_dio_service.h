#pragma once

#include "services/cloud/cloud_dio_service.h"
#include "services/records/cloud_page_records.h"

#include <QByteArray>

#include <optional>

namespace orvia {

// The maker's events and their coupons, on the service's own cloud base.
class OrviaEventDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    QCoro::Task<Json> events(QString token);
    // A failed answer whose body is a map is returned as that map, so the caller can read the
    // cloud's "code" ("404.17" already registered, "404.18" used up).
    QCoro::Task<Json> registerCoupon(QString deviceKey, QString eventKey, QString token);
};

} // namespace orvia
