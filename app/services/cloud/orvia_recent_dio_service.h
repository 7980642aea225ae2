#pragma once

#include "services/cloud/cloud_dio_service.h"

#include <QList>

#include <optional>

namespace orvia {

// Only the texts that are not empty are sent; `mediaType` travels as "type".
struct RecentFilters
{
    QString excludeMediaType = {};
    QString fromDate = {};
    QString mediaType = {};
    QString mediaTypes = {};
    QString recentDateType = {};
    QString recentOrderType = {};
    QString toDate = {};
};

// The recently played lists by content type, and their removal. "Bearer " + the token on
// every request; nothing is caught.
class OrviaRecentDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    QCoro::Task<Json> recent(
        QString token, QString type, RecentFilters filters = {}, int page = 0, int size = 10);
    // Nothing is sent for an empty list; the ids go as type + "Ids", joined by ",".
    QCoro::Task<> deleteRecent(QStringList ids, QString token, QString type);
    QCoro::Task<> deleteAllRecent(QString mediaTypes, QString token, QString type);
};

} // namespace orvia
