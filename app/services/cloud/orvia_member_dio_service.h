#pragma once

#include "services/cloud/cloud_dio_service.h"
#include "services/records/cloud_page_records.h"

#include <QByteArray>

#include <optional>

namespace orvia {

// The member's profile, images, account deletion and home banners on the cloud. The bearer is
// sent only for a non-empty token. Maps follow the map call; flags are true for 2xx.
class OrviaMemberDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    QCoro::Task<Json> fetchProfile(QString base, qint64 memberId, QString token);
    // `password` is the caller's hash, left out when absent or empty (unchanged). The body
    // stays out of the network log.
    QCoro::Task<bool> updateProfile(QString base, QString comment, QString email, qint64 memberId,
        QString name, std::optional<QString> password, QString shareType, QString token);
    // `kind` "MEMBER_PROFILE" or "MEMBER_IMAGE".
    QCoro::Task<Json> uploadMemberImage(
        QString base, QByteArray image, QString fileName, QString kind, QString token);
    QCoro::Task<bool> deleteMemberImage(QString base, QString imageName, QString token);
    QCoro::Task<bool> deleteAccount(QString base, QString token);
    // On the service's own cloud base; the caller reads "banners".
    QCoro::Task<Json> banner(QString resolutionType, QString token);
};

} // namespace orvia
