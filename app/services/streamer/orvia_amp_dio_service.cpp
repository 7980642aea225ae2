/*
 * Controls an amp through its own HTTP API, manages the amp connection kept by the streamer, and
 * looks up amp firmware on a separate server. Calls to the amp take an address and build their URL
 * with ampUrl, and its setters all end in put, most of them by way of putValue. Calls to the
 * streamer take a base URL and join a path to it, while the firmware lookup uses the base stored
 * by the constructor. Setters without a result wait for the reply and drop its content.
 */
#include "services/streamer/orvia_amp_dio_service.h"

#include "core/env.h"
#include "core/lenient_json.h"
#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

AmpSelectData AmpSelectData::fromResponse(const Json &value)
{
    if (!value.is_object())
        return {};
    return {.isAmpVolSelect = wordFlag(presentMember(value, "isAmpVolSelect"))};
}

OrviaAmpDioService::OrviaAmpDioService(OrviaHttpDio &http, const Env &env)
    : StreamerDioService(http), m_firmwareBase(env.firmwareServerBase())
{ }

// Takes the options by value and returns them, so it can wrap a request as it is built. Of the
// calls below only fetchAmpPower uses it.
RequestOptions OrviaAmpDioService::withQuickCheckOptions(RequestOptions options)
{
    options.receiveTimeout = 3s;
    options.extra.set(u"noRetry"_s, true);
    options.extra.set(u"silent"_s, true);
    return options;
}

QString OrviaAmpDioService::ampUrl(const QString &address, const QString &path) const
{
    // Port 80 is the default for http and is left out. After the scheme, address A with path
    // "power" gives "A/api/v1/power" on port 80 and "A:8080/api/v1/power" on port 8080. The prefix
    // ends in a slash, so `path` must not begin with one.
    const QString port = m_ampPort == 80 ? QString() : u':' + QString::number(m_ampPort);
    return u"http://"_s + address + port + u"/api/v1/"_s + path;
}

std::optional<qint64> OrviaAmpDioService::readMuteState(const Json &body)
{
    if (!body.is_object())
        return std::nullopt;
    const Json *state = member(body, "state");
    // A JSON number is rounded directly. Other values go through their text form, so the text "1"
    // can be read as well as the number 1, and a missing "state" is parsed as empty text.
    if (state && state->is_number())
        return roundedInteger(state);
    return parseIntegerText(state ? lenientTextForm(*state) : QString());
}

QCoro::Task<HttpResponse> OrviaAmpDioService::put(
    QString address, QString path, Json body, RequestOptions options)
{
    // Method, path and data are overwritten whatever the caller set; headers and extras pass
    // through, which setAmpInput relies on.
    options.method = u"PUT"_s;
    options.path = ampUrl(address, path);
    options.data = std::move(body);
    co_return co_await send(std::move(options));
}

// `key` is a bare pointer that the coroutine does not copy the text of, so pass a string literal,
// as the setters below do.
QCoro::Task<> OrviaAmpDioService::putValue(
    QString address, QString path, const char *key, int value)
{
    Json body = Json::object();
    body[key] = value;
    co_await put(std::move(address), std::move(path), std::move(body));
}

QCoro::Task<std::optional<Json>> OrviaAmpDioService::fetchAmpPower(QString address)
{
    RequestOptions options
        = withQuickCheckOptions(RequestOptions::get(ampUrl(address, u"power"_s)));
    const HttpResponse answer = co_await send(std::move(options));
    const Json body = bodyOf(answer);
    // A reply that is no object counts as no reading, so callers can use the result as a map
    // without testing it again.
    if (!body.is_object())
        co_return std::nullopt;
    co_return body;
}

QCoro::Task<std::optional<AmpAllData>> OrviaAmpDioService::fetchAmpAll(QString address)
{
    const Json body = co_await getReading(ampUrl(address, u"all"_s));
    co_return AmpAllData::fromResponse(body);
}

// Shares the "power" path with setAmpPowerMode; the key alone, "state" or "mode", tells the amp
// which of the two is meant, and each call sends just its own.
QCoro::Task<> OrviaAmpDioService::setAmpPowerState(QString address, int state)
{
    co_await putValue(std::move(address), u"power"_s, "state", state);
}

QCoro::Task<> OrviaAmpDioService::setAmpPowerMode(QString address, int mode)
{
    co_await putValue(std::move(address), u"power"_s, "mode", mode);
}

QCoro::Task<> OrviaAmpDioService::setAmpInput(QString address, int input)
{
    Json body = Json::object();
    body["input"] = input;
    // These extra options are why this setter calls put itself: putValue has no way to pass them.
    RequestOptions options;
    options.headers.set(u"Content-Type"_s, u"application/json"_s);
    options.extra.set(u"preserveEmptyValues"_s, true);
    co_await put(std::move(address), u"input"_s, std::move(body), std::move(options));
}

// Gives the state the amp reports in its reply, not the one asked for, and nothing when the reply
// holds no readable state. It needs the reply, which putValue would discard.
QCoro::Task<std::optional<qint64>> OrviaAmpDioService::setAmpMute(QString address, int state)
{
    Json body = Json::object();
    body["state"] = state;
    const HttpResponse answer = co_await put(std::move(address), u"mute"_s, std::move(body));
    co_return readMuteState(bodyOf(answer));
}

QCoro::Task<> OrviaAmpDioService::setAmpVolume(QString address, int volume)
{
    co_await putValue(std::move(address), u"volume"_s, "volume", volume);
}

QCoro::Task<> OrviaAmpDioService::setAmpVolumeStep(QString address, int dir)
{
    co_await putValue(std::move(address), u"volstep"_s, "dir", dir);
}

QCoro::Task<> OrviaAmpDioService::setAmpFuncMode(QString address, int mode)
{
    co_await putValue(std::move(address), u"funcmode"_s, "mode", mode);
}

QCoro::Task<> OrviaAmpDioService::setAmpVolSpeed(QString address, int speed)
{
    co_await putValue(std::move(address), u"volspeed"_s, "speed", speed);
}

QCoro::Task<> OrviaAmpDioService::setAmpAutoShutdown(QString address, int period)
{
    co_await putValue(std::move(address), u"apo"_s, "period", period);
}

QCoro::Task<> OrviaAmpDioService::setAmpPureLock(QString address, int state)
{
    co_await putValue(std::move(address), u"purelock"_s, "state", state);
}

QCoro::Task<bool> OrviaAmpDioService::setAmpFirmware(QString address, Json body)
{
    const HttpResponse answer = co_await put(std::move(address), u"ota"_s, std::move(body));
    // Only 200 counts as success; another status that is returned, even 204, gives false.
    co_return answer.statusCode == 200;
}

QCoro::Task<std::optional<Json>> OrviaAmpDioService::fetchAmpFirmwareInfo(QString productName)
{
    RequestOptions options = RequestOptions::get(m_firmwareBase + u"/v1/firmware"_s);
    options.queryParameters = Json::object();
    options.queryParameters["productName"] = productName;
    const HttpResponse answer = co_await send(std::move(options));
    const Json body = bodyOf(answer);
    if (!body.is_object())
        co_return std::nullopt;
    co_return body;
}

QCoro::Task<std::optional<AmpConnectData>> OrviaAmpDioService::fetchConnectAmp(QString base)
{
    // joinedUrl takes the base as passed, without the playControlBase step of controlUrl, so the
    // caller must supply a complete base URL. The other streamer calls below do the same.
    const Json body
        = co_await getReading(device_call::joinedUrl(base, u"/remote_get_connect_amp_item"_s));
    co_return AmpConnectData::fromResponse(body);
}

QCoro::Task<bool> OrviaAmpDioService::setConnectAmp(QString base, AmpConnectData amp)
{
    RequestOptions options = RequestOptions::post(
        device_call::joinedUrl(base, u"/remote_set_connect_amp_item"_s), amp.toRequestBody());
    const HttpResponse answer = co_await send(std::move(options));
    co_return answer.statusCode == 200;
}

QCoro::Task<AmpSelectData> OrviaAmpDioService::fetchAmpSelect(QString base)
{
    // Although this only reads, it is sent as a POST with an empty object as its body.
    const Json body = co_await postReading(
        device_call::joinedUrl(base, u"/remote_get_connect_amp_vol_select"_s), Json::object());
    co_return AmpSelectData::fromResponse(body);
}

QCoro::Task<std::optional<AmpSelectData>> OrviaAmpDioService::setAmpSelect(
    QString base, bool selected)
{
    // The body is a bare true or false, not an object. Keep the round brackets: with braces,
    // nlohmann's initializer-list constructor can make it the array [true].
    RequestOptions options = RequestOptions::post(
        device_call::joinedUrl(base, u"/remote_set_connect_amp_vol_select"_s), Json(selected));
    const HttpResponse answer = co_await send(std::move(options));
    // Only whether anything came back counts: the streamer's answer carries no flag.
    const bool empty = answer.data.isEmpty()
        || (answer.data.kind() == ResponseBody::Kind::Text && answer.data.text().isEmpty());
    if (empty)
        co_return std::nullopt;
    // Repeats the requested value and is not read from the reply; use fetchAmpSelect to learn what
    // the streamer holds.
    co_return AmpSelectData{.isAmpVolSelect = selected};
}

} // namespace orvia
