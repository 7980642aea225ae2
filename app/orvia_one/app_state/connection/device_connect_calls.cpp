/*
 * Posts the streamer's connection calls as JSON and reads the answers leniently: as decoded JSON,
 * as JSON text, or as a JSON string that itself holds JSON. The device-info and registration calls
 * share postForObject(), which lets transport failures through and turns an answer that is no
 * object into nullopt. The menu helpers take entries, and then their keys, out of such an answer.
 * The https check instead catches the failure of its own request and sorts it with
 * isTlsVerificationFailure().
 */
#include "orvia_one/app_state/connection/device_connect_calls.h"

#include "core/device_connection.h"
#include "services/http/http_client.h"
#include "services/http/http_response.h"
#include "services/http/request_options.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::device_connect {

namespace {
namespace ORVIA_UNIT {

// The answer body as JSON: decoded JSON as it came, a text body parsed (std::nullopt when it
// is no JSON).
std::optional<Json> answerJsonOf(const HttpResponse &answer)
{
    if (const Json *json = answer.data.json())
        return *json;
    if (!answer.data.text().isEmpty())
        return parseJson(answer.data.text().toUtf8());
    return std::nullopt;
}

// Undoes one level of double encoding: a string holding {"a":1} becomes that object, while an
// empty string or one that does not parse comes back unchanged. The result therefore holds a value
// in every case.
std::optional<Json> decodedIfText(const Json &value)
{
    if (!value.is_string())
        return value;
    const std::string text = value.get<std::string>();
    if (text.empty())
        return value;
    if (auto decoded = parseJson(QByteArray::fromStdString(text)))
        return decoded;
    return value;
}

// The client, url and body are taken by value, so they live in the coroutine frame while the
// request is under way.
QCoro::Task<std::optional<Json>> postForObject(
    std::shared_ptr<HttpClient> client, QString url, Json body)
{
    RequestOptions options = RequestOptions::post(std::move(url), std::move(body));
    const HttpResponse answer = co_await client->fetch(std::move(options));
    std::optional<Json> json = answerJsonOf(answer);
    // A text answer may parse to a JSON string that holds the object, so it is decoded once more
    // before the object check.
    if (json)
        json = decodedIfText(*json);
    if (!json || !json->is_object())
        co_return std::nullopt;
    co_return json;
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<std::optional<Json>> fetchDeviceInfo(
    std::shared_ptr<HttpClient> client, QString base, QString connectIp)
{
    Json body = Json::object();
    body["connectIp"] = connectIp;
    body["port"] = NotificationPort;
    const QString url = base + u"/device_get_info"_s;
    const std::optional<Json> answer
        = co_await ORVIA_UNIT::postForObject(std::move(client), url, std::move(body));
    if (!answer)
        co_return std::nullopt;
    if (const auto data = answer->find("data"); data != answer->end() && data->is_object())
        co_return *data;
    co_return answer;
}

QCoro::Task<std::optional<Json>> registerNotiListener(
    std::shared_ptr<HttpClient> client, QString base, QString connectIp, int port)
{
    Json body = Json::object();
    body["connectIp"] = connectIp;
    body["port"] = port;
    const QString url = base + u"/device_connected"_s;
    co_return co_await ORVIA_UNIT::postForObject(std::move(client), url, std::move(body));
}

Json menuItemsOf(const Json &answer)
{
    const std::optional<Json> decoded = ORVIA_UNIT::decodedIfText(answer);
    // Points into decoded, which must stay alive until the entries have been copied.
    const Json *list = nullptr;
    if (decoded && decoded->is_object()) {
        // A menuArr that is not an array falls through to data, so {"menuArr": null, "data": [{}]}
        // still yields one entry.
        if (const auto menu = decoded->find("menuArr"); menu != decoded->end() && menu->is_array())
            list = &*menu;
        else if (const auto data = decoded->find("data");
                 data != decoded->end() && data->is_array())
            list = &*data;
    } else if (decoded && decoded->is_array()) {
        list = &*decoded;
    }
    // Starts as an array, so an answer without a list gives an empty array rather than a JSON
    // null.
    Json items = Json::array();
    if (!list)
        return items;
    for (const Json &entry : *list) {
        if (entry.is_object())
            items.push_back(entry);
    }
    return items;
}

// Yields one key per entry, so positions match those in items. A missing or null menu gives an
// empty key instead of being skipped: the menus "tv", 7 and null become "tv", "7" and "".
QStringList menuKeysOf(const Json &items)
{
    QStringList keys;
    if (!items.is_array())
        return keys;
    for (const Json &entry : items) {
        const auto menu = entry.find("menu");
        if (menu == entry.end() || menu->is_null())
            keys.append(QString());
        else if (menu->is_string())
            keys.append(QString::fromStdString(menu->get<std::string>()));
        else
            keys.append(QString::fromStdString(menu->dump()));
    }
    return keys;
}

bool isTlsVerificationFailure(std::exception_ptr failure)
{
    if (!failure)
        return false;
    // The type behind an exception_ptr can only be told by throwing it again; anything but an
    // HttpFailure counts as no certificate failure.
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure &http) {
        // Only a certificate the client refused: a handshake that failed without one (a plain
        // http server on the port, a dropped connection) is just "not reached".
        return !http.sslErrors().isEmpty();
    } catch (...) {
        return false;
    }
}

QCoro::Task<HttpsReach> checkHttpsReach(
    std::shared_ptr<HttpClient> client, QString host, std::chrono::milliseconds timeout)
{
    RequestOptions options
        = RequestOptions::get(u"https://"_s + DeviceConnection::normalizeHost(host) + u':'
            + QString::number(DeviceConnection::ControlPort) + u'/');
    options.connectTimeout = timeout;
    options.receiveTimeout = timeout;
    options.responseType = ResponseType::Plain;
    // An error status still proves that something answered, so a 404 or 500 must not be raised as
    // a failure and end up as Unreachable.
    options.validateStatus = [](int) { return true; };
    options.extra.set(u"noRetry"_s, true);
    options.extra.set(u"allowWhenDeviceOffline"_s, true);
    std::exception_ptr failure;
    try {
        co_await client->fetch(std::move(options));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return HttpsReach::Answered;
    co_return isTlsVerificationFailure(failure) ? HttpsReach::TlsRejected : HttpsReach::Unreachable;
}

} // namespace orvia::device_connect
