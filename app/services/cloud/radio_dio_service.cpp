/*
 * Reads and changes radio channels, favourites and countries and starts playback, partly on a
 * device at a given address and partly on the cloud's radio base. Each call builds a JSON object,
 * sends it as a POST and hands the answer to a small reader that tolerates missing or mistyped
 * parts. Apart from play, which lets exceptions through, the calls log a failure and return a
 * fallback such as false, nullopt or a default-built result. An empty list in an answered call is
 * therefore told from a failed call by the result's ok field, not by its size.
 */
#include "services/cloud/radio_dio_service.h"

#include "core/heap_trim.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "core/on_worker.h"
#include "services/cloud/radio_list_reading.h"
#include "services/http/body_limits.h"
#include "services/http/body_reading.h"
#include "services/play_control.h"
#include "services/web_service_paths.h"

#include <QUrl>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Sent as "version" when channels are listed or added and when a favourite is set; the other
// bodies here do not carry it.
const std::string ProtocolVersion = "1.0.9";

// The path must bring its own leading slash, as nothing is put between the two parts.
QString control(const QString &address, const QString &path)
{
    return playControlBase(address) + path;
}

Json channelArray(const QList<RadioChItem> &channels)
{
    // Starts as an array so that an empty list is written as [] and not as null. The order of the
    // channels is kept, which matters to play, where a position is sent beside the list.
    Json list = Json::array();
    for (const RadioChItem &channel : channels)
        list.push_back(channel.toDeviceJson());
    return list;
}

// The channels of the first set of a country answer, or the answer's status when it has none.
struct CountryChannels
{
    QList<RadioChItem> channels;
    // Set only when no set was found. A first set that holds no channels gives an empty list and
    // no status, so nothing is logged for it.
    std::optional<QString> emptyStatus;
};

// For {"data":{"country_ch_set":[{"ch_info":[a,b]},{"ch_info":[c]}]}} the result is a and b; later
// sets are ignored. The status text is made here because the caller receives only this struct and
// no longer has the reply.
CountryChannels readCountryChannels(const Json &reply)
{
    const Json *data = member(reply, "data");
    const Json *sets = data && data->is_object() ? member(*data, "country_ch_set") : nullptr;
    if (sets && sets->is_array() && !sets->empty()) {
        const Json &first = sets->front();
        return {.channels
            = RadioDioService::readChannels(first.is_object() ? member(first, "ch_info") : nullptr),
            .emptyStatus = std::nullopt};
    }
    return {.channels = {}, .emptyStatus = RadioDioService::statusOf(reply)};
}

} // namespace ORVIA_UNIT
} // namespace

using ORVIA_UNIT::control;

HttpHeaders RadioDioService::headers(const QString &token) const
{
    HttpHeaders headers = languageHeaders(token);
    headers.set(u"Content-Type"_s, u"application/json; charset=utf-8"_s);
    return headers;
}

// Catches nothing, so a failed send surfaces in the caller's own try block, or in play's caller.
QCoro::Task<HttpResponse> RadioDioService::post(QString url, Json body, QString token)
{
    auto task = send(request(u"POST"_s, std::move(url), headers(token), std::move(body)));
    co_return co_await std::move(task);
}

// Accepts a null pointer, so the result of a member lookup can be passed straight in. Elements
// that are not objects are skipped: [{…}, 5, {…}] gives two channels, and positions in the result
// need not match those in the answer.
QList<RadioChItem> RadioDioService::readChannels(const Json *list)
{
    QList<RadioChItem> channels;
    if (!list || !list->is_array())
        return channels;
    for (const Json &element : *list) {
        if (element.is_object())
            channels.append(RadioChItem::fromJson(element));
    }
    return channels;
}

RadioUserChannels RadioDioService::readUserChannels(const Json &reply)
{
    RadioUserChannels result;
    // Means that an answer came, not that it held channels: a reply that is not an object is still
    // ok, with an empty list.
    result.ok = true;
    if (reply.is_object()) {
        result.channels = readChannels(member(reply, "arr"));
        if (const Json *code = presentMember(reply, "containCode"))
            result.containCode = lenientTextForm(*code);
    }
    return result;
}

// Text for the log. A status object with resultCd "200" and message "none" gives "200/none";
// without one, an object is written out whole after "data=", and anything else is named by its
// type, as in "data=array".
QString RadioDioService::statusOf(const Json &body)
{
    if (const Json *status = member(body, "status"); status && status->is_object())
        return memberText(*status, "resultCd") + u'/' + memberText(*status, "message");
    return u"data="_s
        + (body.is_object() ? toJsonText(body) : QString::fromLatin1(body.type_name()));
}

std::optional<QString> RadioDioService::readDeviceToken(const Json &body)
{
    if (!body.is_object())
        return std::nullopt;
    const QString token = memberText(dataPayload(body), "deviceOrviaToken");
    // An empty text counts as no token, so callers never get an optional that holds an empty
    // string.
    return token.isEmpty() ? std::nullopt : std::optional(token);
}

QCoro::Task<RadioUserChannels> RadioDioService::getUserChannels(
    QString address, QString filter, QString token)
{
    try {
        Json body = Json::object();
        body["filter"] = toStd(filter);
        body["version"] = ORVIA_UNIT::ProtocolVersion;
        // The answer comes as its bytes and is read here, channel by channel, on a worker when
        // it is long: no tree of the whole list is built.
        RequestOptions options = request(u"POST"_s,
            control(address, u"/get.radio.user.channels.item"_s), headers(token), std::move(body));
        // post has no way to ask for this, which is why the request is built and sent here
        // directly.
        options.responseType = ResponseType::Bytes;
        auto sending = send(std::move(options));
        HttpResponse answer = co_await std::move(sending);
        // An answer not marked as JSON is read as none, as every answer is.
        if (!isJsonContentType(answer.headers))
            co_return readUserChannels(Json::object());
        // Takes the body out of answer, which lives until the coroutine ends and would otherwise
        // hold on to it during the reading.
        QByteArray bytes = std::exchange(answer.data, ResponseBody()).bytes();
        // A body of exactly the limit is still read here; only a longer one goes to the worker.
        if (bytes.size() <= OffThreadBodyBytes)
            co_return readUserChannelsAnswer(bytes);
        QCoro::Task<RadioUserChannels> reading = onWorker([bytes = std::move(bytes)]() mutable {
            // The lambda is mutable so that it can give up its captured bytes. They are released
            // by the end of this statement, before the freed heap is handed back; kept in the
            // capture, they would still be in use at that point.
            RadioUserChannels read = readUserChannelsAnswer(std::exchange(bytes, QByteArray()));
            // The answer and the reading's blocks, freed, go back to the system: the memory
            // kept is the channels'.
            giveFreedHeapBack();
            return read;
        });
        // Awaited inside the try, so an exception the task carries back is logged below like a
        // failed send.
        co_return co_await std::move(reading);
    } catch (const std::exception &error) {
        Logging::w(u"Radio getUserChannels("_s + filter + u") ✗ "_s, Logging::describe(error));
    }
    co_return RadioUserChannels{};
}

QCoro::Task<bool> RadioDioService::deleteChannels(
    QString address, QList<RadioChItem> channels, QString token)
{
    // Nothing to delete counts as success, and no request is sent.
    if (channels.isEmpty())
        co_return true;
    try {
        Json body = Json::object();
        body["arr"] = ORVIA_UNIT::channelArray(channels);
        auto sending = post(control(address, u"/set.radio.channel.item.delete"_s), body, token);
        const HttpResponse answer = co_await std::move(sending);
        co_return isSuccess(answer);
    } catch (const std::exception &error) {
        Logging::w(u"Radio deleteChannels ✗ "_s, Logging::describe(error));
    }
    co_return false;
}

// The token stands before the stream URL; both are QString, so swapped arguments would compile
// unnoticed.
QCoro::Task<bool> RadioDioService::addChannel(
    QString address, QString name, QString token, QString streamUrl)
{
    try {
        Json body = Json::object();
        body["channelAddNm"] = toStd(name);
        body["channelAddUrl"] = toStd(streamUrl);
        body["version"] = ORVIA_UNIT::ProtocolVersion;
        auto sending = post(control(address, u"/set.radio.channel.item.add"_s), body, token);
        const HttpResponse answer = co_await std::move(sending);
        co_return isSuccess(answer);
    } catch (const std::exception &error) {
        Logging::w(u"Radio addChannel ✗ "_s, Logging::describe(error));
    }
    co_return false;
}

QCoro::Task<bool> RadioDioService::setFavorite(QString address, Json favorite, QString token)
{
    try {
        Json body = Json::object();
        body["fav"] = std::move(favorite);
        body["version"] = ORVIA_UNIT::ProtocolVersion;
        auto sending = post(control(address, u"/set.radio.fav.url"_s), body, token);
        const HttpResponse answer = co_await std::move(sending);
        const Json reply = bodyOf(answer);
        // When the reply has a status object, its "outs" decides alone: a 2xx answer with "outs"
        // of "FAIL" gives false. The HTTP result counts only when there is no such object.
        if (const Json *status = member(reply, "status"); status && status->is_object())
            co_return memberText(*status, "outs") == u"OK"_s;
        co_return isSuccess(answer);
    } catch (const std::exception &error) {
        Logging::w(u"Radio setFavorite ✗ "_s, Logging::describe(error));
    }
    co_return false;
}

QCoro::Task<> RadioDioService::setCountry(QString address, RadioCountry country, QString token)
{
    try {
        Json body = Json::object();
        body["countryID"] = toStd(country.countryID);
        body["countryName"] = toStd(country.countryName);
        auto sending = post(control(address, u"/set.radio.user.channels.item"_s), body, token);
        // The answer is not looked at and the task carries no result, so a caller cannot tell from
        // it whether the country was set.
        co_await std::move(sending);
    } catch (const std::exception &error) {
        Logging::w(
            u"Radio setCountry("_s + country.countryID + u") ✗ "_s, Logging::describe(error));
    }
}

// Exceptions reach the awaiting caller, who has to handle them. An empty list ends the call
// without a request. The position is sent as given, with no check against the number of channels.
QCoro::Task<> RadioDioService::play(QString address, QList<RadioChItem> channels,
    RadioCountry country, std::optional<QString> deviceToken, int position)
{
    if (channels.isEmpty())
        co_return;
    Logging::d(u"Radio → POST radioPlay position="_s + QString::number(position) + u" count="_s
        + QString::number(channels.size()));
    Json body = Json::object();
    body["channelInfo"] = country.toJson();
    body["currentPosition"] = position;
    body["radio"] = ORVIA_UNIT::channelArray(channels);
    // A missing device token is sent as an empty text, so the key is present either way.
    body["orviaToken"] = toStd(deviceToken.value_or(QString()));
    // The empty last argument means that no member token is passed for the headers; the device
    // token travels in the body.
    auto sending = post(control(address, u"/radioPlay"_s), body, QString());
    co_await std::move(sending);
}

QCoro::Task<std::optional<QString>> RadioDioService::getDeviceOrviaToken(
    QString address, QString token)
{
    try {
        Json body = Json::object();
        body["connectIp"] = toStd(QUrl(address).host());
        // A fixed number, sent whatever port the address itself has.
        body["port"] = 9001;
        auto sending = post(control(address, u"/device_get_info"_s), body, token);
        const HttpResponse answer = co_await std::move(sending);
        co_return readDeviceToken(bodyOf(answer));
    } catch (const std::exception &error) {
        Logging::w(u"Radio getDeviceOrviaToken ✗ "_s, Logging::describe(error));
    }
    co_return std::nullopt;
}

QCoro::Task<RadioCountries> RadioDioService::getCountries(
    std::optional<QString> deviceToken, QString token)
{
    try {
        Json body = Json::object();
        body["orviaToken"] = toStd(deviceToken.value_or(QString()));
        auto sending = post(bases().radioRest + u"/rest/orvia/IF_VURUZIRIDO_002"_s, body, token);
        const HttpResponse answer = co_await std::move(sending);
        const Json reply = jsonBody(answer);
        // Marked ok before the list is examined, so an answer whose "data" is missing or not an
        // array is logged but returned as ok with no countries.
        RadioCountries found{.countries = {}, .ok = true};
        const Json *data = member(reply, "data");
        if (!data || !data->is_array()) {
            Logging::w(u"Radio getCountries empty :: "_s + statusOf(reply));
            co_return found;
        }
        for (const Json &element : *data) {
            if (element.is_object())
                found.countries.append(RadioCountry::fromJson(element));
        }
        co_return found;
    } catch (const std::exception &error) {
        Logging::w(u"Radio getCountries ✗ "_s, Logging::describe(error));
    }
    co_return RadioCountries{};
}

QCoro::Task<RadioCountryChannels> RadioDioService::getCountryChannels(
    QString countryId, std::optional<QString> deviceToken, QString token)
{
    try {
        Json body = Json::object();
        // The id is sent as a list of one, "KR" becoming ["KR"], whereas setCountry sends it as
        // plain text under the same key.
        body["countryID"] = Json::array({toStd(countryId)});
        body["orviaToken"] = toStd(deviceToken.value_or(QString()));
        auto sending = post(bases().radioRest + u"/rest/orvia/IF_VURUZIRIDO_001"_s, body, token);
        HttpResponse answer = co_await std::move(sending);
        // Runs while the answer still has its body, which the next statement takes out.
        requireJsonBody(answer);
        QCoro::Task<ORVIA_UNIT::CountryChannels> reading = readBody(
            std::exchange(answer.data, ResponseBody()), &ORVIA_UNIT::readCountryChannels);
        ORVIA_UNIT::CountryChannels read = co_await std::move(reading);
        // Only logged: the call was answered, so the result below is still ok, with an empty list.
        if (read.emptyStatus) {
            Logging::w(
                u"Radio getCountryChannels("_s + countryId + u") empty :: "_s + *read.emptyStatus);
        }
        co_return RadioCountryChannels{.channels = std::move(read.channels), .ok = true};
    } catch (const std::exception &error) {
        Logging::w(
            u"Radio getCountryChannels("_s + countryId + u") ✗ "_s, Logging::describe(error));
    }
    co_return RadioCountryChannels{};
}

} // namespace orvia
