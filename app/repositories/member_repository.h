#pragma once

#include "core/json.h"
#include "core/result_value.h"
#include "repositories/service_repository.h"
#include "services/cloud/orvia_member_dio_service.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

// The signed-in member's own profile on the maker's cloud: read and update it, upload and
// delete its pictures, delete the account. `base` is the cloud API base; the token is sent as
// a bearer header only when it is not empty. Maps are the cloud's answer as it came (an answer
// that is not an object gives an empty object); flags are true for a 2xx answer. A failing
// status gives no map (false for a flag) and the error of RepositoryMixin.
class MemberRepository : private ServiceRepository<OrviaMemberDioService>
{
public:
    // The kinds of member picture for uploadMemberImage.
    static inline const QString MemberImage = QStringLiteral("MEMBER_IMAGE");
    static inline const QString MemberProfile = QStringLiteral("MEMBER_PROFILE");

    // `service` must outlive the repository.
    explicit MemberRepository(OrviaMemberDioService &service)
        : ServiceRepository(service, "MemberRepository")
    { }

    [[nodiscard]] QCoro::Task<ResultValue<Json>> fetchProfile(
        QString base, qint64 memberId, QString token) const;
    // `passwordHash` is the SHA-1 hex digest of the new password, which the caller made;
    // absent or empty leaves the password as it is. It is never kept or logged.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> updateProfile(QString base, QString comment,
        QString email, qint64 memberId, QString name, std::optional<QString> passwordHash,
        QString shareType, QString token) const;
    // `kind` is MemberImage (a picture of the member's gallery) or MemberProfile.
    [[nodiscard]] QCoro::Task<ResultValue<Json>> uploadMemberImage(
        QString base, QByteArray bytes, QString fileName, QString kind, QString token) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> deleteMemberImage(
        QString base, QString imageName, QString token) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> deleteAccount(QString base, QString token) const;
};

} // namespace orvia
