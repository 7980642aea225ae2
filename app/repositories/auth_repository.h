#pragma once

#include "core/result_value.h"
#include "repositories/service_repository.h"
#include "services/cloud/orvia_auth_dio_service.h"
#include "services/records/login_response.h"
#include "services/records/orvia_user_info_response.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace orvia {

// The member's account on the maker's cloud (sign-in, sign-up, nickname check, recovery of the
// account e-mails and of the password, a member's profile picture) and the account that the
// connected streamer keeps.
//
// `base` is the cloud API base; `deviceBase` the streamer's control base in any address form.
// A token is sent as a bearer header only when it is not empty. Passwords are taken in clear
// and go on the wire only as their SHA-1 digest; neither the password nor its digest, nor a
// password the cloud hands back, is kept or written to any log.
//
// The sign-up and recovery screens show the cloud's own code and message, so those calls
// answer a CloudCodeMessage instead of a ResultValue, and never fail: a failure without a code
// of the cloud's reads as code "error".
class AuthRepository : private ServiceRepository<OrviaAuthDioService>
{
public:
    // `service` must outlive the repository.
    explicit AuthRepository(OrviaAuthDioService &service)
        : ServiceRepository(service, "AuthRepository")
    { }

    // A 2xx answer is the cloud's verdict (its code says whether the member is signed in). A
    // failing status whose body reads as the login answer fails with that body's trimmed
    // message ("login_failed" when blank), its code and status 0. An UnauthorisedException
    // passes through.
    [[nodiscard]] QCoro::Task<ResultValue<LoginResponse>> login(
        QString base, QString email, QString password) const;
    // The member login that the streamer holds. An UnauthorisedException passes through.
    [[nodiscard]] QCoro::Task<ResultValue<OrviaUserInfoResponse>> getOrviaUserInfo(
        QString deviceBase) const;
    // The streamer's device information as it answers, told `address` as this computer's;
    // failures are thrown.
    [[nodiscard]] QCoro::Task<Json> fetchDeviceInfo(QString deviceBase, QString address) const
    {
        return service().fetchDeviceInfo(std::move(deviceBase), std::move(address));
    }
    // Hands a login to the streamer. Never fails: a failure is written as a debug line.
    [[nodiscard]] QCoro::Task<> setOrviaUserInfo(
        QString deviceBase, QString accessKey, QString email, QString userName) const;

    // `orviaId` (the streamer's id) is left out when empty. Programming errors pass through.
    [[nodiscard]] QCoro::Task<CloudCodeMessage> signUp(
        QString base, QString email, QString name, QString password, QString orviaId) const;
    // Code "200" free, "200.1" taken, "400.1" not acceptable.
    [[nodiscard]] QCoro::Task<CloudCodeMessage> checkNickname(
        QString base, QString nickname, QString token) const;
    // The e-mails of the accounts of the streamer whose id is "ORVIA" + `idSuffix`; an empty
    // list on any failure.
    [[nodiscard]] QCoro::Task<QStringList> findId(QString base, QString idSuffix) const;
    // Renews the password of `email`. The new password, when the cloud sends one, is the
    // caller's to show once and drop.
    [[nodiscard]] QCoro::Task<CloudCodeMessage> findPw(
        QString base, QString email, QString orviaId) const;
    // The member's profile image address; empty when the member has none or the call failed.
    // Programming errors pass through.
    [[nodiscard]] QCoro::Task<QString> fetchProfileImage(
        QString base, qint64 memberId, QString token) const;
};

} // namespace orvia
