#pragma once

#include "services/cloud/cloud_dio_service.h"
#include "services/http/orvia_dio_response.h"
#include "services/records/login_response.h"
#include "services/records/orvia_user_info_response.h"

#include <QStringList>

#include <optional>

namespace orvia {

// The cloud's answer of the account calls that report a code: "200" is success; the nickname
// check also answers "200.1" (taken) and "400.1" (not acceptable). A client failure without a
// code of the cloud's reads as "error".
struct CloudCodeMessage
{
    QString code;
    QString message;
    // Only the password renewal fills it: the new password, never to be logged or stored.
    std::optional<QString> password;

    friend bool operator==(const CloudCodeMessage &, const CloudCodeMessage &) = default;
};

// Sign-in, sign-up and account recovery on the cloud, and the member account that the
// streamer holds. Cloud calls take the cloud base first; streamer calls take its address. The
// password goes on the wire only as its SHA-1 hex digest, and every request that carries one
// (or returns one) stays out of the network log.
class OrviaAuthDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    // The SHA-1 digest of the password's UTF-8 bytes in 40 lowercase hex digits.
    [[nodiscard]] static QString passwordHash(const QString &password);
    // True when `base` is an https address: the only kind a password digest, a renewed
    // password or a member token may travel to.
    [[nodiscard]] static bool isSecureBase(const QString &base);

    QCoro::Task<OrviaDioResponse<LoginResponse>> login(
        QString base, QString email, QString password);
    // `deviceId` is left out when empty; "shareType" is "ALL" and "result" false.
    QCoro::Task<CloudCodeMessage> signUp(
        QString base, QString email, QString name, QString password, QString deviceId);
    QCoro::Task<CloudCodeMessage> checkNickname(
        QString base, QString name, std::optional<QString> token);
    // The account e-mails of the streamer whose identifier follows "ORVIA".
    QCoro::Task<QStringList> findId(QString base, QString typedId);
    QCoro::Task<CloudCodeMessage> findPw(QString base, QString email, QString deviceId);
    // The member's profile image URL, or empty.
    QCoro::Task<QString> fetchProfileImage(QString base, QString memberId, QString token);

    // The account the streamer holds; its access key is the member's cloud token, kept only
    // when the answer came over https (the client verifies the streamer's chain).
    QCoro::Task<OrviaDioResponse<OrviaUserInfoResponse>> getOrviaUserInfo(QString address);
    // Sent on a connection of its own (no interceptor sees it), 5 s to connect; the answer is
    // read and not examined. Failures propagate.
    QCoro::Task<> setOrviaUserInfo(
        QString address, QString accessKey, QString email, QString userName);
    // The streamer's answer as a map, or null when it is not one.
    QCoro::Task<Json> registerNotiListener(QString base, QString listenerAddress, int port);
    // The streamer's device information ("data" when that is a map), or null.
    QCoro::Task<Json> fetchDeviceInfo(QString base, QString address);
    // Never fails: a failure is logged as a warning.
    QCoro::Task<> deviceUpdateCheck(QString base);

    // The reply readers, over the decoded body.
    [[nodiscard]] static CloudCodeMessage readCodeMessage(const Json &body, bool failed);
    [[nodiscard]] static std::optional<QString> readPassword(const Json &body);
    [[nodiscard]] static QString readProfileImage(const Json &body);
    [[nodiscard]] static Json readDeviceMap(const Json &body, bool unwrapData);

private:
    QCoro::Task<CloudCodeMessage> codeMessageCall(RequestOptions options, bool withPassword);
};

} // namespace orvia
