#include "services/cloud/orvia_auth_dio_service.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "services/http/http_client.h"
#include "services/http/orvia_dio_request_header.h"
#include "services/play_control.h"

#include <QCryptographicHash>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Requests that carry a password (or answer one) stay out of the network log.
RequestOptions secret(RequestOptions options)
{
    options.extra.set(u"networkLogExclude"_s, true);
    return options;
}

} // namespace ORVIA_UNIT
} // namespace

using ORVIA_UNIT::secret;

QString OrviaAuthDioService::passwordHash(const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool OrviaAuthDioService::isSecureBase(const QString &base)
{
    const QUrl url(base.trimmed());
    return url.isValid() && url.scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0
        && !url.host().isEmpty();
}

QCoro::Task<OrviaDioResponse<LoginResponse>> OrviaAuthDioService::login(
    QString base, QString email, QString password)
{
    Json body = Json::object();
    body["email"] = toStd(email);
    body["password"] = toStd(passwordHash(password));
    body["orviaId"] = nullptr;
    RequestOptions options
        = secret(request(u"POST"_s, base + u"/member/member/login"_s, {}, std::move(body)));
    co_return co_await fetchAs<LoginResponse>(std::move(options));
}

QCoro::Task<CloudCodeMessage> OrviaAuthDioService::signUp(
    QString base, QString email, QString name, QString password, QString deviceId)
{
    Json member = Json::object();
    member["email"] = toStd(email);
    member["name"] = toStd(name);
    member["password"] = toStd(passwordHash(password));
    member["shareType"] = "ALL";
    Json body = Json::object();
    body["member"] = std::move(member);
    if (!deviceId.isEmpty())
        body["orviaId"] = toStd(deviceId);
    body["result"] = false;
    RequestOptions options
        = secret(request(u"POST"_s, base + u"/member/member"_s, {}, std::move(body)));
    co_return co_await codeMessageCall(std::move(options), false);
}

QCoro::Task<CloudCodeMessage> OrviaAuthDioService::checkNickname(
    QString base, QString name, std::optional<QString> token)
{
    RequestOptions options = request(u"GET"_s,
        base + u"/member/member/check/name?name="_s + queryComponent(name), bearerWhenGiven(token));
    co_return co_await codeMessageCall(std::move(options), false);
}

QCoro::Task<QStringList> OrviaAuthDioService::findId(QString base, QString typedId)
{
    RequestOptions options = request(u"GET"_s,
        base + u"/member/member/find/email?orviaId=ORVIA"_s + queryComponent(typedId), {});
    const HttpResponse answer = co_await send(std::move(options));
    const Json body = decodedText(bodyOf(answer));
    QStringList emails;
    if (const Json *list = member(body, "email"); list && list->is_array()) {
        for (const Json &element : *list)
            emails.append(lenientTextForm(element));
    }
    co_return emails;
}

QCoro::Task<CloudCodeMessage> OrviaAuthDioService::findPw(
    QString base, QString email, QString deviceId)
{
    Json member = Json::object();
    member["email"] = toStd(email);
    Json body = Json::object();
    body["member"] = std::move(member);
    body["orviaId"] = toStd(deviceId);
    body["result"] = false;
    RequestOptions options = secret(
        request(u"POST"_s, base + u"/member/member/renew/password"_s, {}, std::move(body)));
    co_return co_await codeMessageCall(std::move(options), true);
}

QCoro::Task<CloudCodeMessage> OrviaAuthDioService::codeMessageCall(
    RequestOptions options, bool withPassword)
{
    Json body;
    bool failed = false;
    try {
        const HttpResponse answer = co_await send(std::move(options));
        body = decodedText(bodyOf(answer));
    } catch (const HttpFailure &failure) {
        failed = true;
        if (failure.response())
            body = decodedText(bodyOf(*failure.response()));
    }
    CloudCodeMessage result = readCodeMessage(body, failed);
    if (withPassword)
        result.password = readPassword(body);
    co_return result;
}

CloudCodeMessage OrviaAuthDioService::readCodeMessage(const Json &body, bool failed)
{
    return {.code = presentMemberText(body, "code").value_or(failed ? u"error"_s : QString()),
        .message = memberText(body, "message"),
        .password = std::nullopt};
}

std::optional<QString> OrviaAuthDioService::readPassword(const Json &body)
{
    for (const Json *holder : {&body, member(body, "data")}) {
        if (!holder || !holder->is_object())
            continue;
        const QString password = memberText(*holder, "password").trimmed();
        if (!password.isEmpty())
            return password;
    }
    return std::nullopt;
}

QCoro::Task<QString> OrviaAuthDioService::fetchProfileImage(
    QString base, QString memberId, QString token)
{
    RequestOptions options = request(
        u"GET"_s, base + u"/member/member/"_s + pathSegment(memberId), bearerWhenGiven(token));
    const HttpResponse answer = co_await send(std::move(options));
    co_return readProfileImage(decodedText(bodyOf(answer)));
}

QString OrviaAuthDioService::readProfileImage(const Json &body)
{
    if (!body.is_object())
        return {};
    const Json *record = member(body, "member");
    if (!record) {
        if (const Json *data = member(body, "data"); data && data->is_object())
            record = member(*data, "member");
    }
    if (record && record->is_object())
        return memberText(*record, "profileImage");
    return memberText(body, "profileImage");
}

QCoro::Task<OrviaDioResponse<OrviaUserInfoResponse>> OrviaAuthDioService::getOrviaUserInfo(
    QString address)
{
    const QString url = playControlBase(address) + u"/get_orvia_user_info"_s;
    const bool verified = url.startsWith(u"https://"_s);
    RequestOptions options = request(u"POST"_s, url, {});
    OrviaDioResponse<OrviaUserInfoResponse> answer
        = co_await fetchAs<OrviaUserInfoResponse>(std::move(options));
    // The member's cloud token is taken only from a streamer whose chain the client verified;
    // one read over plain http could come from anyone on the LAN.
    if (!verified && answer.data)
        answer.data->accessKey.reset();
    co_return answer;
}

QCoro::Task<> OrviaAuthDioService::setOrviaUserInfo(
    QString address, QString accessKey, QString email, QString userName)
{
    const QString url = playControlBase(address) + u"/set_orvia_user_info"_s;
    QCoro::Task<HttpHeaders> reading = requestHeader().getHeaders(QUrl(url));
    HttpHeaders headers = co_await std::move(reading);
    // The length is the body's own: one copied from elsewhere would cut or stall it.
    headers.remove(u"content-length");
    Json body = Json::object();
    body["accesskey"] = toStd(accessKey);
    body["email"] = toStd(email);
    body["userName"] = toStd(userName);
    RequestOptions options = request(u"POST"_s, url, std::move(headers), toJsonBytes(body));
    options.responseType = ResponseType::Bytes;
    options.extra.set(u"networkLogExclude"_s, true);

    const auto shared = client();
    HttpClientOptions own;
    own.connectTimeout = seconds(5);
    own.securityContext = shared->options().securityContext;
    const std::shared_ptr<HttpClient> connection = HttpClient::create(shared->clock(), own);
    std::exception_ptr failure;
    try {
        co_await connection->fetch(std::move(options));
    } catch (...) {
        failure = std::current_exception();
    }
    connection->close();
    if (failure)
        std::rethrow_exception(failure);
}

Json OrviaAuthDioService::readDeviceMap(const Json &body, bool unwrapData)
{
    const Json decoded = decodedText(body);
    if (!decoded.is_object())
        return nullptr;
    return unwrapData ? dataPayload(decoded) : decoded;
}

QCoro::Task<Json> OrviaAuthDioService::registerNotiListener(
    QString base, QString listenerAddress, int port)
{
    Json body = Json::object();
    body["connectIp"] = toStd(listenerAddress);
    body["port"] = port;
    RequestOptions options = request(u"POST"_s, base + u"/device_connected"_s, {}, std::move(body));
    const HttpResponse answer = co_await send(std::move(options));
    co_return readDeviceMap(bodyOf(answer), false);
}

QCoro::Task<Json> OrviaAuthDioService::fetchDeviceInfo(QString base, QString address)
{
    Json body = Json::object();
    body["connectIp"] = toStd(address);
    body["port"] = 9001;
    RequestOptions options = request(u"POST"_s, base + u"/device_get_info"_s, {}, std::move(body));
    const HttpResponse answer = co_await send(std::move(options));
    co_return readDeviceMap(bodyOf(answer), true);
}

QCoro::Task<> OrviaAuthDioService::deviceUpdateCheck(QString base)
{
    RequestOptions options = request(u"POST"_s, base + u"/device_update_check"_s, {});
    options.connectTimeout = seconds(5);
    options.receiveTimeout = seconds(5);
    options.extra.set(u"noRetry"_s, true);
    try {
        co_await send(std::move(options));
    } catch (const std::exception &error) {
        Logging::w(u"deviceUpdateCheck failed"_s, Logging::describe(error));
    }
}

} // namespace orvia
