#include "services/streamer/orvia_device_account_dio_service.h"

#include "core/clock.h"
#include "core/lenient_json.h"
#include "services/streamer/device_call.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A non-empty text that reads as JSON becomes that JSON; anything else stays as it came.
Json decoded(const Json &answer)
{
    if (!answer.is_string() || answer.get_ref<const std::string &>().empty())
        return answer;
    std::optional<Json> parsed = parseJson(fromStd(answer.get<std::string>()));
    return parsed ? std::move(*parsed) : answer;
}

bool isNonEmptyText(const Json &value)
{
    return value.is_string() && !value.get_ref<const std::string &>().empty();
}

} // namespace ORVIA_UNIT
} // namespace

QString OrviaDeviceAccountDioService::commandUrl(const QString &base, const QString &command)
{
    return device_call::controlUrl(
        base, u"/"_s + QString::fromLatin1(QUrl::toPercentEncoding(command)));
}

std::optional<QString> OrviaDeviceAccountDioService::sessionText(const Json &answer)
{
    if (!answer.is_object()) {
        if (ORVIA_UNIT::isNonEmptyText(answer))
            return fromStd(answer.get<std::string>());
        return std::nullopt;
    }
    if (const Json *code = presentMember(answer, "code");
        code && lenientTextForm(*code) == u"SLEEP"_s)
        throw DeviceSessionSleepException();
    if (const Json *data = member(answer, "data")) {
        if (ORVIA_UNIT::isNonEmptyText(*data))
            return fromStd(data->get<std::string>());
        if (data->is_object())
            return toJsonText(*data);
    }
    for (const char *key : {"authorization_token", "userToken", "access_token", "user_auth_token",
             "QOBUZ_LoginUserItem", "BUGS_AccessToken", "token"}) {
        if (answer.contains(key))
            return toJsonText(answer);
    }
    return std::nullopt;
}

bool OrviaDeviceAccountDioService::isTransient(const HttpFailure &failure)
{
    switch (failure.kind()) {
    case HttpFailureKind::ConnectionTimeout:
    case HttpFailureKind::SendTimeout:
    case HttpFailureKind::ReceiveTimeout:
    case HttpFailureKind::ConnectionError:
        return true;
    case HttpFailureKind::Unknown:
        break;
    case HttpFailureKind::BadResponse:
    case HttpFailureKind::Cancel:
        return false;
    }
    // A certificate that did not verify is a failure of this kind too; its text names none of
    // these.
    const QString text
        = (failure.errorText().isEmpty() ? failure.message() : failure.errorText()).toLower();
    for (const QString &sign : {u"connection closed"_s, u"connection reset"_s, u"broken pipe"_s,
             u"software caused connection abort"_s}) {
        if (text.contains(sign))
            return true;
    }
    return false;
}

QCoro::Task<std::optional<QString>> OrviaDeviceAccountDioService::fetchServiceSession(
    QString base, QString command)
{
    const QString url = commandUrl(base, command);
    for (int attempt = 1;; ++attempt) {
        std::optional<HttpResponse> answer;
        std::exception_ptr failure;
        bool again = false;
        try {
            // The tries here replace the client's own retry, which would wait longer.
            RequestOptions options = RequestOptions::post(url);
            options.extra.set(u"noRetry"_s, true);
            QCoro::Task<HttpResponse> sending = send(std::move(options));
            answer.emplace(co_await std::move(sending));
        } catch (const HttpFailure &error) {
            failure = std::current_exception();
            again = attempt < SessionReadTries && isTransient(error);
        }
        if (answer)
            co_return sessionText(bodyOf(*answer));
        if (!again)
            std::rethrow_exception(failure);
        QCoro::Task<> pausing = client()->clock().delay(SessionRetryPause * attempt);
        co_await std::move(pausing);
    }
}

QCoro::Task<> OrviaDeviceAccountDioService::setServiceSession(
    QString base, QString command, Json session)
{
    RequestOptions options = RequestOptions::post(commandUrl(base, command), std::move(session));
    options.extra.set(u"preserveEmptyValues"_s, true);
    QCoro::Task<HttpResponse> sending = send(std::move(options));
    co_await std::move(sending);
}

QCoro::Task<std::optional<Json>> OrviaDeviceAccountDioService::postJson(
    QString base, QString command, std::optional<Json> body)
{
    RequestBody sent;
    if (body)
        sent = std::move(*body);
    QCoro::Task<Json> reading = postReading(commandUrl(base, command), std::move(sent));
    Json answer = ORVIA_UNIT::decoded(co_await std::move(reading));
    if (!answer.is_object())
        co_return std::nullopt;
    co_return answer;
}

QCoro::Task<Json> OrviaDeviceAccountDioService::postAny(
    QString base, QString command, std::optional<Json> body)
{
    RequestBody sent = body ? std::move(*body) : Json::object();
    QCoro::Task<Json> reading = postReading(commandUrl(base, command), std::move(sent));
    co_return ORVIA_UNIT::decoded(co_await std::move(reading));
}

} // namespace orvia
