/*
 * Talks to two places: the list calls GET from m_cloudBase, the tuner calls POST to the base they
 * are given. A cloud list goes from cloudListRequest through send and bodyOf to a static reader,
 * which turns the JSON into records and drops elements it cannot use. Tuner commands end in
 * postJson: play and power reach it through postControl, which adds logging, while country, region
 * and favourite call it directly. m_cloudBase is read anew for each list request, so replacing it
 * affects the next one.
 */
#include "services/streamer/orvia_fm_dio_service.h"

#include "core/clamped_number.h"
#include "core/env.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "services/http/orvia_dio_request_header.h"
#include "services/streamer/device_call.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString JsonContentType = u"application/json; charset=utf-8"_s;

// The name of a command value's type in the command log.
QString typeName(const Json &value)
{
    // Json's own type_name() says "number" for whole and fractional values alike, so the two are
    // told apart here first: Json(3) is logged as int, Json(3.0) as double.
    if (value.is_number_integer())
        return u"int"_s;
    if (value.is_number_float())
        return u"double"_s;
    if (value.is_boolean())
        return u"bool"_s;
    return QString::fromLatin1(value.type_name());
}

// An integer as it is, another number's integer part (nothing when it does not fit).
std::optional<qint64> integerPart(const Json &value)
{
    // Callers check is_number() first, since get<double>() throws on text or null. Integers take
    // their own branch because a double is exact for whole numbers only up to 2^53, so a long id
    // could change on the way through it.
    if (value.is_number_integer())
        return clampedInteger(value);
    return fittingInteger(value.get<double>());
}

QList<Json> listUnder(const Json &body, std::string_view key)
{
    // A body that is not an object gives an empty list, so the loops in the readers simply do not
    // run.
    return body.is_object() ? device_call::objectElements(member(body, key)) : QList<Json>();
}

} // namespace ORVIA_UNIT
} // namespace

// The environment is read here and not kept; after construction only setCloudBase changes the
// base.
OrviaFmDioService::OrviaFmDioService(OrviaHttpDio &http, const Env &env)
    : StreamerDioService(http), m_cloudBase(env.orviaApiBase())
{ }

RequestOptions OrviaFmDioService::cloudListRequest(const QString &path, Json query) const
{
    RequestOptions options = RequestOptions::get(m_cloudBase + path);
    options.queryParameters = std::move(query);
    // The language is asked for with each request instead of being stored in the service.
    options.headers.set(u"Accept-Language"_s, requestHeader().resolveLanguageTag());
    return options;
}

// Serves the country and region lists. getChannels sends its own request because it also logs the
// status, which is gone once only the body is returned.
QCoro::Task<Json> OrviaFmDioService::getCloudList(QString path, Json query)
{
    RequestOptions options = cloudListRequest(path, std::move(query));
    const HttpResponse answer = co_await send(std::move(options));
    co_return bodyOf(answer);
}

QList<FmCountry> OrviaFmDioService::readCountries(const Json &body)
{
    QList<FmCountry> countries;
    for (const Json &element : ORVIA_UNIT::listUnder(body, "countries")) {
        std::optional<qint64> id;
        // A numeric id gives its integer part and any other kind is parsed from its text form, so
        // 7 and "7" both lead to id 7. An id that gives no integer leaves the optional empty and
        // the country is skipped below.
        if (const Json *value = presentMember(element, "id"))
            id = value->is_number() ? ORVIA_UNIT::integerPart(*value)
                                    : parseIntegerText(lenientTextForm(*value));
        const Json *name = presentMember(element, "name");
        if (id && name)
            countries.append({*id, lenientTextForm(*name)});
    }
    return countries;
}

QList<FmRegion> OrviaFmDioService::readRegions(const Json &body)
{
    QList<FmRegion> regions;
    for (const Json &element : ORVIA_UNIT::listUnder(body, "regions")) {
        const Json *id = member(element, "id");
        const QString name = memberText(element, "name");
        // Starts as 2, the country getRegions asks for, so a region without a country object is
        // kept. Once that object is there its id must be a number: {"id": 2} keeps the region,
        // {"id": "2"} drops it. The value is neither compared nor stored.
        std::optional<qint64> countryId = 2;
        if (const Json *country = member(element, "country"); country && country->is_object()) {
            // A country id of another kind spoils only its own region, not the whole list.
            const Json *countryIdValue = presentMember(*country, "id");
            countryId = countryIdValue && countryIdValue->is_number()
                ? ORVIA_UNIT::integerPart(*countryIdValue)
                : std::nullopt;
        }
        if (!id || !id->is_number() || name.isEmpty() || !countryId)
            continue;
        // FmRegion holds an int while integerPart works in 64 bits, so a region whose id cannot be
        // narrowed is dropped.
        if (const auto regionId = narrowToInt(ORVIA_UNIT::integerPart(*id)))
            regions.append({.id = *regionId, .name = name});
    }
    return regions;
}

QList<FmChannel> OrviaFmDioService::readChannels(const Json &body)
{
    QList<FmChannel> channels;
    for (const Json &element : ORVIA_UNIT::listUnder(body, "radioChannels")) {
        const Json *frequency = member(element, "frequency");
        double hz = 0;
        if (frequency && frequency->is_number()) {
            hz = frequency->get<double>();
        } else if (frequency && frequency->is_string()) {
            QString digits = fromStd(frequency->get<std::string>());
            digits.removeIf([](QChar c) { return !c.isDigit() && c != u'.'; });
            bool ok = false;
            hz = digits.toDouble(&ok);
            if (!ok)
                continue;
        } else {
            continue;
        }
        // Only the frequency decides whether a channel is kept; the title is not checked.
        channels.append({hz, memberText(element, "title")});
    }
    return channels;
}

QCoro::Task<QList<FmCountry>> OrviaFmDioService::getCountries()
{
    Json query = Json::object();
    // Only page 0 is requested and no further page follows, so the size is also the most countries
    // asked for.
    query["page"] = 0;
    query["size"] = 10;
    const Json body = co_await getCloudList(u"/radio/member/country"_s, std::move(query));
    co_return readCountries(body);
}

QCoro::Task<QList<FmRegion>> OrviaFmDioService::getRegions()
{
    Json query = Json::object();
    // The same 2 is the fallback in readRegions for regions that name no country; the two belong
    // together.
    query["countryId"] = 2;
    query["page"] = 0;
    query["pageSize"] = 30;
    const Json body = co_await getCloudList(u"/radio/member/region"_s, std::move(query));
    co_return readRegions(body);
}

QCoro::Task<QList<FmChannel>> OrviaFmDioService::getChannels(std::optional<int> countryId)
{
    const QString path = u"/radio/member/channel/classic"_s;
    Logging::d(u"FM channels → GET "_s + m_cloudBase + path + u"?countryId="_s
        + (countryId ? QString::number(*countryId) : u"null"_s));
    Json query = Json::object();
    if (countryId)
        query["countryId"] = *countryId;
    query["page"] = 0;
    query["pageSize"] = 100;
    RequestOptions options = cloudListRequest(path, std::move(query));
    // Declared outside the try so the lines after it can use the answer. The catch rethrows, so
    // the optional is filled whenever control gets past it.
    std::optional<HttpResponse> answer;
    QString error;
    try {
        answer.emplace(co_await send(std::move(options)));
    } catch (const std::exception &failure) {
        error = Logging::describe(failure);
        Logging::w(u"FM channels ✗ "_s + error);
        throw;
    }
    const Json body = bodyOf(*answer);
    Logging::d(u"FM channels ← "_s + QString::number(answer->statusCode.value_or(0)) + u" data="_s
        + toJsonText(body));
    QList<FmChannel> channels = readChannels(body);
    // Lists what readChannels kept; set against the raw body logged above, it shows which elements
    // were dropped.
    QStringList shown;
    for (const FmChannel &channel : channels)
        shown.append(u"("_s + QString::number(channel.first) + u", "_s + channel.second + u')');
    Logging::d(u"FM channels("_s + QString::number(channels.size()) + u") = ["_s
        + shown.join(u", "_s) + u']');
    co_return channels;
}

QCoro::Task<Json> OrviaFmDioService::getData(QString base)
{
    const Json body = co_await postReading(device_call::joinedUrl(base, u"/get.fmtuner.data"_s));
    // An answer {"data": {...}} gives the inner object, {"data": null} gives the whole answer. The
    // pointer refers into body, so the value is copied out before body goes away.
    if (const Json *data = body.is_object() ? member(body, "data") : nullptr;
        data && !data->is_null())
        co_return *data;
    co_return body;
}

QCoro::Task<HttpResponse> OrviaFmDioService::postJson(QString url, Json value)
{
    RequestOptions options = RequestOptions::post(std::move(url), std::move(value));
    options.headers.set(u"Content-Type"_s, ORVIA_UNIT::JsonContentType);
    co_return co_await send(std::move(options));
}

QCoro::Task<> OrviaFmDioService::postControl(QString url, Json value)
{
    // The value must be logged before the call below moves it away; url is passed there as a copy
    // because both later log lines still need it.
    Logging::d(u"FM → POST "_s + url + u"  data="_s + toJsonText(value) + u" ("_s
        + ORVIA_UNIT::typeName(value) + u')');
    std::optional<HttpResponse> answer;
    QString error;
    try {
        answer.emplace(co_await postJson(url, std::move(value)));
    } catch (const std::exception &failure) {
        error = Logging::describe(failure);
        Logging::w(u"FM ✗ POST "_s + url + u" :: "_s + error);
        throw;
    }
    Logging::d(u"FM ← "_s + QString::number(answer->statusCode.value_or(0)) + u' ' + url
        + u"  resp="_s + toJsonText(bodyOf(*answer)));
}

QCoro::Task<> OrviaFmDioService::setCountry(QString base, int countryId)
{
    // The parentheses matter: Json(5) is the bare number 5, while braces could build the array
    // [5].
    co_await postJson(device_call::joinedUrl(base, u"/set.fmtuner.country"_s), Json(countryId));
}

QCoro::Task<> OrviaFmDioService::setRegion(
    QString base, QString cityname, int countryId, int regionId)
{
    Json body = Json::object();
    body["regionId"] = regionId;
    body["cityname"] = cityname;
    body["countryId"] = countryId;
    co_await postJson(device_call::joinedUrl(base, u"/set.fmtuner.region"_s), std::move(body));
}

QCoro::Task<> OrviaFmDioService::setFavorite(QString base, int countryId, int favPos, double hz)
{
    Json body = Json::object();
    body["hz"] = hz;
    body["favPos"] = favPos;
    body["countyId"] = countryId;
    co_await postJson(device_call::joinedUrl(base, u"/set.fmtuner.fav"_s), std::move(body));
}

QCoro::Task<> OrviaFmDioService::play(QString base, int channelIndex)
{
    co_await postControl(device_call::joinedUrl(base, u"/set.fmtuner.play"_s), Json(channelIndex));
}

QCoro::Task<> OrviaFmDioService::playFav(QString base, int slot)
{
    co_await postControl(device_call::joinedUrl(base, u"/set.fmtuner.play_fav"_s), Json(slot));
}

QCoro::Task<> OrviaFmDioService::playHz(QString base, double hz)
{
    // The value stays a floating-point JSON number even when it is whole, so the log names it
    // double, unlike the int that play and playFav send.
    co_await postControl(device_call::joinedUrl(base, u"/set.fmtuner.play_hz"_s), Json(hz));
}

QCoro::Task<> OrviaFmDioService::powerOnOff(QString base, bool on)
{
    co_await postControl(
        device_call::joinedUrl(base, u"/set.fmtuner.play_power_on_off"_s), Json(on));
}

} // namespace orvia
